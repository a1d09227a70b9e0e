// Preloaded into a GLUT program (LD_PRELOAD) to count its frames from the
// outside: wraps glXSwapBuffers, measures a window of frames after a warm-up,
// writes the figures as key=value pairs and ends the process.
//
//   BENCH_WARMUP   frames before the measured window (default 100)
//   BENCH_FRAMES   frames measured (default 500)
//   BENCH_RSS_AT   extra frame numbers at which to note resident memory,
//                  comma-separated; the run lasts until the last of them
//   BENCH_OUT      file to write the figures to (default: standard error)

#include <GL/glx.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Swap = void (*)(Display*, GLXDrawable);

// Reads a base-10 number from the environment: an unset or empty variable gives fallback, and text
// that does not start with a number gives 0 from strtol.
long envNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// The second field of /proc/self/statm counts resident pages, scaled here to KiB, so 4096-byte
// pages count 4 KiB each; a missing file or a failed read gives 0.
long residentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Wall-clock time together with the process's CPU times and fault counts, so that one pair of
// marks bounds every figure of a window.
struct Mark {
    std::chrono::steady_clock::time_point wall;
    rusage usage{};
};

Mark mark()
{
    Mark m;
    m.wall = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &m.usage);
    return m;
}

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Frame count and report. last is the swap after which the process ends: the larger of warmup +
// measured and every BENCH_RSS_AT frame, which is 600 with the defaults.
struct Counter {
    long warmup = envNumber("BENCH_WARMUP", 100);
    long measured = envNumber("BENCH_FRAMES", 500);
    std::vector<long> rssAt;
    std::string report;
    long frames = 0;
    long last = 0;
    Mark start;

    Counter()
    {
        // Parses numbers separated by commas and stops at the first item that does not start with
        // one, so "10,x,30" keeps only 10.
        if (const char* list = std::getenv("BENCH_RSS_AT")) {
            for (const char* p = list; *p != '\0';) {
                char* end = nullptr;
                const long frame = std::strtol(p, &end, 10);
                if (end == p) {
                    break;
                }
                rssAt.push_back(frame);
                p = *end == ',' ? end + 1 : end;
            }
        }
        last = warmup + measured;
        for (long frame : rssAt) {
            last = frame > last ? frame : last;
        }
    }

    void afterSwap()
    {
        ++frames;
        // Timing starts at the swap that completes frame warmup, so frames warmup + 1 through
        // warmup + measured fall in the window: measured frames in all.
        if (frames == warmup) {
            start = mark();
        }
        for (long frame : rssAt) {
            if (frames == frame) {
                report += " rss_kib_at_" + std::to_string(frame) + "=" + std::to_string(residentKiB());
            }
        }
        if (frames == warmup + measured) {
            const Mark end = mark();
            const double wall = std::chrono::duration<double>(end.wall - start.wall).count();
            const double user = seconds(end.usage.ru_utime) - seconds(start.usage.ru_utime);
            const double system = seconds(end.usage.ru_stime) - seconds(start.usage.ru_stime);
            char line[512];
            std::snprintf(line, sizeof line,
                          "frames=%ld seconds=%.4f fps=%.2f cpu_ms_per_frame=%.4f user_ms_per_frame=%.4f "
                          "sys_ms_per_frame=%.4f minflt_per_frame=%.3f rss_kib=%ld",
                          measured, wall, measured / wall, 1000.0 * (user + system) / measured,
                          1000.0 * user / measured, 1000.0 * system / measured,
                          double(end.usage.ru_minflt - start.usage.ru_minflt) / measured, residentKiB());
            // The summary goes first, ahead of any rss_kib_at_ entries noted earlier; entries
            // noted later are appended after it.
            report = line + report;
        }
        if (frames >= last) {
            finish();
        }
    }

    // Writes the report as one line to BENCH_OUT, or to standard error when it is unset; if the
    // file cannot be opened nothing is written, and the process exits with status 0 either way.
    void finish()
    {
        const char* path = std::getenv("BENCH_OUT");
        FILE* out = path != nullptr ? std::fopen(path, "w") : stderr;
        if (out != nullptr) {
            std::fprintf(out, "%s\n", report.c_str());
            if (out != stderr) {
                std::fclose(out);
            }
        }
        std::exit(0);
    }
};

Counter& counter()
{
    // Built on the first swap rather than at load, so the environment is read then.
    static Counter instance;
    return instance;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    // Looked up once, on the first swap: RTLD_NEXT finds the next definition after this library,
    // the one the program would otherwise have called.
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    counter().afterSwap();
}
