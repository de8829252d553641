/* yaml-roundtrip: the floor for rewriting one YAML file through libyaml.
 * Parses FILE event by event and hands each event straight to libyaml's emitter
 * (indentation 2, no line width limit, Unicode output off), writing to a memory buffer.
 * Prints: bytes-in=N bytes-out=N events=N
 * Build: cc -O2 -o yaml-roundtrip yaml-roundtrip.c $(pkg-config --cflags --libs yaml-0.1)
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <yaml.h>

static unsigned char *out;
static size_t outSize, outCap;

static int sink(void *data, unsigned char *buffer, size_t size) {
  (void)data;
  if (outSize + size > outCap) {
    outCap = (outSize + size) * 2;
    out = realloc(out, outCap);
    if (!out) return 0;
  }
  memcpy(out + outSize, buffer, size);
  outSize += size;
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 2) { fprintf(stderr, "usage: yaml-roundtrip FILE\n"); return 2; }
  FILE *f = fopen(argv[1], "rb");
  if (!f) { perror(argv[1]); return 2; }
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  unsigned char *buf = malloc((size_t)size + 1);
  size_t got = fread(buf, 1, (size_t)size, f);
  fclose(f);

  yaml_parser_t parser;
  yaml_emitter_t emitter;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, buf, got);
  yaml_emitter_initialize(&emitter);
  yaml_emitter_set_output(&emitter, sink, NULL);
  yaml_emitter_set_indent(&emitter, 2);
  yaml_emitter_set_width(&emitter, -1);
  yaml_emitter_set_unicode(&emitter, 0);
  long events = 0;
  for (;;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) {
      fprintf(stderr, "parse error: %s\n", parser.problem ? parser.problem : "?");
      return 1;
    }
    int done = event.type == YAML_STREAM_END_EVENT;
    events++;
    if (!yaml_emitter_emit(&emitter, &event)) { /* the emitter frees the event */
      fprintf(stderr, "emit error: %s\n", emitter.problem ? emitter.problem : "?");
      return 1;
    }
    if (done) break;
  }
  yaml_emitter_delete(&emitter);
  yaml_parser_delete(&parser);
  printf("bytes-in=%zu bytes-out=%zu events=%ld\n", got, outSize, events);
  free(buf);
  free(out);
  return 0;
}
