#!/usr/bin/env python3
"""tools/check-layers on a small tree of two layers, with each form of include that once passed."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "tools" / "check-layers"

FILES = {
    "CMakeLists.txt": "kest_add_folders(\n  core\n  platform/services\n  gps\n  install/ui\n)\n",
    "gps/link.h": "#pragma once\n",
    "platform/services/text.h": "#pragma once\n",
    "core/fine.h": '#include "core/plain.h"\n#include <vector>\n#include <unistd.h>\n'
                   '/*\n#include <QString>\n*/\n',
    "core/plain.h": '#include "gps/link.h"\n',
    "core/angled.h": "#include <gps/link.h>\n",
    "core/spaced.h": '#  include "gps/link.h"\n',
    "core/relative.cpp": '#include "../gps/link.h"\n',
    "core/continued.h": '#include \\\n"gps/link.h"\n',
    "core/commented.h": '# /* a comment */ include "gps/link.h"\n',
    "core/next.h": "#include_next <gps/link.h>\n",
    "core/gl.h": "#include <GL/gl.h>\n",
    "core/asked.h": "#if __has_include(\"gps/link.h\")\n#endif\n#if __has_include(<vector>)\n#endif\n",
    "core/macro.h": "#define LINK <gps/link.h>\n#include LINK\n#include_next <vector>\n"
                    "#if __has_include(LINK)\n#endif\n",
    "platform/services/egl.h": "#include <EGL/egl.h>\n",
    "install/ui/gl_view.cpp": "#include <GL/gl.h>\n#include <EGL/egl.h>\n#include <QOpenGLWidget>",
    "core/qt.h": "#include <QString>\n",
    "core/qt_module.h": "#include <QtCore/qstring.h>\n",
    "platform/services/widgets.h": "#include <QWidget>\n",
    "platform/services/core.h": '#include <QString>\n#include "../services/text.h"\n',
    "gps/clock.cpp": "auto now = std::chrono::steady_clock::now();\n// std::time(nullptr)\n",
    "gps/date.cpp": 'QDate today = QDate::currentDate();\nauto text = "std::time(";\n',
    # One read a line, where the line number says which one was found.
    "gps/reads.cpp": "\n".join([
        "auto a = time(nullptr);",
        "auto b = ::time(nullptr);",
        "auto c = std::filesystem::file_clock::now();",
        "auto d = std::chrono::system_clock :: now();",
        "QDeadlineTimer deadline(500);",
        "if (text.starts_with('\"') && std::time(nullptr) > 0) text += '\"';",
        "int k = 1'000 + std::time(nullptr) + 'x';",
        'auto e = "http://host"; auto f = std::time(nullptr);',
        "using Clock = std::chrono::steady_clock; auto h = Clock::now();",
        "/* a comment",
        "   over two lines */ auto g = std::time(nullptr);",
        "auto i = clock();",
        "timespec_get(&spec, TIME_UTC);",
        "auto j = std::clock();",
        "QTimer::singleShot(100, this, [] {});",
        "QBasicTimer pulse;",
        "const int id = startTimer(500);",
        # None of these reads the clock.
        "thread.wait(QDeadlineTimer::Forever);",
        "int hour = shown.time().hour();",
        "Seconds time() const;",
        "auto clocked = m_clock();",
        "SleepFor(kPause);",
    ]),
    # One wait a line.
    "gps/waits.cpp": "\n".join([
        "std::this_thread::sleep_for(kPause);",
        "std::this_thread::sleep_until(end);",
        "usleep(1000);",
        "::sleep(1);",
        "nanosleep(&spec, nullptr);",
        "QThread::sleep(1);",
        "QThread::msleep(10);",
        "QThread :: usleep(10);",
        "thrd_sleep(&spec, nullptr);",
        "m_worker.wait_for(kBusyWait);",
        "condition.wait_until(lock, end);",
        "socket.waitForBytesWritten(1000);",
        # None of these waits past the clock.
        "deadline.Nap(kPause);",
        "condition.wait_for(lock, limit.NextSlice());",
        "socket.waitForReadyRead(int(limit.NextSlice().count()));",
    ]),
}

EXPECTED = {
    "src/core/plain.h: gps/link.h belongs to a higher layer",
    "src/core/angled.h: gps/link.h belongs to a higher layer",
    "src/core/spaced.h: gps/link.h belongs to a higher layer",
    "src/core/relative.cpp: ../gps/link.h belongs to a higher layer",
    "src/core/qt.h: QString is from QtCore, which its layer may not use",
    "src/core/qt_module.h: QtCore/qstring.h is from QtCore, which its layer may not use",
    "src/platform/services/widgets.h: QWidget is from QtWidgets, which its layer may not use",
    "src/gps/clock.cpp:1: reads the clock past platform/base/clock.h",
    "src/gps/date.cpp:1: reads the clock past platform/base/clock.h",
    "src/core/continued.h: gps/link.h belongs to a higher layer",
    "src/core/commented.h: gps/link.h belongs to a higher layer",
    "src/core/next.h: gps/link.h belongs to a higher layer",
    "src/core/gl.h: GL/gl.h is from GL, which its layer may not use",
    "src/platform/services/egl.h: EGL/egl.h is from EGL, which its layer may not use",
    "src/core/asked.h: gps/link.h belongs to a higher layer",
    "src/core/macro.h:2: includes a macro, whose file this check cannot see",
    "src/core/macro.h:4: includes a macro, whose file this check cannot see",
    *(f"src/gps/reads.cpp:{line}: reads the clock past platform/base/clock.h"
      for line in [*range(1, 10), *range(11, 18)]),
    *(f"src/gps/waits.cpp:{line}: waits past platform/base/clock.h" for line in range(1, 13)),
}


def main():
    with tempfile.TemporaryDirectory() as root:
        src = Path(root) / "src"
        for name, text in FILES.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        run = subprocess.run([sys.executable, CHECKER], env={**os.environ, "KEST_LAYERS_SRC": src},
                             capture_output=True, text=True, timeout=60)
    found = set(run.stderr.splitlines())
    if run.returncode == 0 or found != EXPECTED:
        sys.exit(f"missed: {sorted(EXPECTED - found)}\nwrongly found: {sorted(found - EXPECTED)}")


main()
