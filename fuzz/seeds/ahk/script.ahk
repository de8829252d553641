#SingleInstance
; hotstrings
::btw::by the way
::q::say "hi" \ done
:*:opt::options
::caf::café
::::none
::multi::
(
line
)
