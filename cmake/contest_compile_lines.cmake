# How the contest systems compile a checker from one source file, word for word, as their own
# code does. SOURCE and PROGRAM stand for the source file and the program written; replace them
# with string(REPLACE) or list(TRANSFORM ... REPLACE) before use.
#   DOMjudge's default C++ compile script;
set(QUEENS_DOMJUDGE_COMPILE g++ -Wall -O2 -std=gnu++20 SOURCE -o PROGRAM)
#   Kattis problemtools, for output validators;
set(QUEENS_KATTIS_COMPILE g++ -g -O2 -std=gnu++23 -static SOURCE -lrt -o PROGRAM)
#   CMS's Polygon loader, for a package's check.cpp beside CMS's own testlib.h.
set(QUEENS_CMS_POLYGON_COMPILE g++ -x c++ -O2 -static -DCMS -o PROGRAM SOURCE)
#   ejudge's generated Makefile, for a problem's check_cmd and test_checker_cmd in testlib
#   mode: lib/build_support.c's rule `${CXX} -DEJUDGE ${CXXLIBCHECKERFLAGS} check.cpp -ocheck`,
#   where CXXLIBCHECKERFLAGS is -DEJUDGE and ejudge's g++ options, by default
#   "-Wall -g -O2 -std=gnu++17", and nothing is linked in (g++ reads -ocheck as -o check).
set(QUEENS_EJUDGE_COMPILE g++ -DEJUDGE -DEJUDGE -Wall -g -O2 -std=gnu++17 SOURCE -o PROGRAM)
#   A Windows contest host's mingw-w64, linked statically so the program needs no runtime DLLs.
set(QUEENS_MINGW_COMPILE x86_64-w64-mingw32-g++ -Wall -O2 -std=gnu++20 -static SOURCE -o PROGRAM)
#   DMOJ's judge, for a bridged checker in C++17 (dmoj/executors/c_like_executor.py and
#   CPP17.py): its -march=native stands where the judge's configuration names no target.
set(QUEENS_DMOJ_COMPILE g++ -Wall SOURCE -DONLINE_JUDGE -O2 -lm -march=native -std=c++17 -fmax-errors=5 -s -o PROGRAM)
