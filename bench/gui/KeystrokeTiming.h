#pragma once
// Timing of keystrokes in an editor for the GUI benchmarks: one key handled and the window
// repainted, and the summary line each benchmark prints per series.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace mw::bench {

// One keystroke: the wall time, and the time the window's thread spent on the CPU (what the
// other programs of a busy machine leave out).
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline Timing keystroke(QsciScintilla* editor) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &press);
    QApplication::processEvents();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

// "WHAT n=… median … p99 … max …" for a series of times in milliseconds.
inline void report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%-44s none\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("%-44s n=%-5zu median %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                at(0.5), at(0.99), ms.back());
}

// Two lines per series of keystrokes: wall time and window-thread CPU time.
inline void report(const std::string& what, const std::vector<Timing>& timings) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timing& timing : timings) {
        wall.push_back(timing.wallMs);
        cpu.push_back(timing.cpuMs);
    }
    report((what + ", wall").c_str(), wall);
    report((what + ", window thread CPU").c_str(), cpu);
}

} // namespace mw::bench
