// What the user sees, timed on the screen: the program and a minimal Qt program doing the same
// work (reference_window), run in turns on one X display. Each input goes in through XTEST;
// the X DAMAGE extension reports every change to the screen, and a step lasts from the input
// to the last change of the burst that follows it (the burst ends after kQuiet without any).
//
//   screen_bench [--wine WINE] ROUNDS SAMPLE_DIR PROGRAM REFERENCE   (under DISPLAY, no window
//                                                                    manager)
//
// With --wine, both are Windows programs started by that Wine loader (bench/wine-screen sets
// up the prefix); their windows then carry the frame that Wine draws around the client area.
//
// Per round and per protocol size (1 000, 10 000 and 32 766 entries), each of the two:
// starts and paints the sign-in prompt, is answered with Enter and paints the main window,
// lists the protocol three times (closing it between), then runs an exam with the last
// listing kept: nine clicks of «Далее» and ten answer clicks. Peak memory is read at the end.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/ProtocolFixture.h"
#include "form/Form.h"

// Last: Xlib's macros (None, Success, Bool …) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;
namespace fs = std::filesystem;

constexpr auto kQuiet = std::chrono::milliseconds(80);
constexpr auto kLimit = std::chrono::seconds(20);
constexpr int kListings = 3;
constexpr int kQuestions = 10;
const int kSizes[] = {1000, 10000, 32766};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "screen_bench: %s\n", what.c_str());
    std::exit(1);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Meets(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// The X display: damage of the whole screen, new top-level windows, and XTEST input.
class XScreen {
  public:
    XScreen() : display_(XOpenDisplay(nullptr)) {
        if (!display_) {
            Fail("no X display (set DISPLAY)");
        }
        int base = 0, error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(display_, &damageBase_, &error) ||
            !XTestQueryExtension(display_, &base, &error, &major, &minor)) {
            Fail("the display lacks the DAMAGE or the XTEST extension");
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~XScreen() { XCloseDisplay(display_); }

    // Handles what arrives until the time given; false when nothing arrived.
    bool Pump(Clock::time_point until) {
        bool any = false;
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                Handle(event);
                any = true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || any) {
                return any;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
            if (!(fd.revents & POLLIN) && XPending(display_) == 0) {
                return false;
            }
        }
    }

    // Waits until the screen has not changed for the time given.
    void Settle(std::chrono::milliseconds quiet) {
        const auto end = Clock::now() + kLimit;
        while (Clock::now() < end) {
            const size_t seen = damage_;
            Pump(Clock::now() + quiet);
            if (damage_ == seen) {
                return;
            }
        }
        Fail("the screen never came to rest");
    }

    // From start to the last change of the burst that reaches the target.
    double Burst(const Rect& target, Clock::time_point start) {
        const auto end = start + kLimit;
        hitTarget_ = false;
        target_ = target;
        while (!hitTarget_) {
            if (Clock::now() > end) {
                Fail("nothing changed on the screen where it should");
            }
            Pump(end);
        }
        while (Pump(lastDamage_ + kQuiet)) {
        }
        return Ms(lastDamage_ - start).count();
    }

    // The next top-level window mapped, other than the one given.
    Window WaitForWindow(Window other, Rect& place) {
        const auto end = Clock::now() + kLimit;
        while (Clock::now() < end) {
            for (size_t i = 0; i < mapped_.size(); ++i) {
                const Window window = mapped_[i];
                if (window == other) {
                    continue;
                }
                mapped_.erase(mapped_.begin() + static_cast<long>(i));
                place = Place(window);
                if (place.width > 50 && place.height > 50) {
                    return window;
                }
                --i;
            }
            Pump(end);
        }
        Fail("no window was shown");
    }

    void ForgetWindows() { mapped_.clear(); }

    void Move(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display_, 1, down, CurrentTime);
        XFlush(display_);
    }
    void Enter(Window window) {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode key = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XFlush(display_);
    }

  private:
    void Handle(const XEvent& event) {
        if (event.type == damageBase_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            lastDamage_ = Clock::now();
            ++damage_;
            const Rect area{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
            hitTarget_ = hitTarget_ || area.Meets(target_);
        } else if (event.type == MapNotify && event.xmap.event == root_) {
            mapped_.push_back(event.xmap.window);
        }
    }

    Rect Place(Window window) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.x, attributes.y, attributes.width, attributes.height};
    }

    Display* display_;
    Window root_ = 0;
    int damageBase_ = 0;
    size_t damage_ = 0;
    Clock::time_point lastDamage_;
    Rect target_;
    bool hitTarget_ = false;
    std::vector<Window> mapped_;
};

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A protocol of that many entries, besides the sample's pictures and key.
fs::path Folder(const fs::path& base, const fs::path& sample, int entries) {
    const fs::path folder = base / std::to_string(entries);
    fs::create_directories(folder);
    for (const auto& file : fs::directory_iterator(sample)) {
        if (file.is_regular_file() && file.path().filename() != "Pro.DAT") {
            fs::copy_file(file.path(), folder / file.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    std::ofstream(folder / "Pro.DAT", std::ios::binary | std::ios::trunc) << ProtocolBytes(entries);
    return folder;
}

struct Run {
    double prompt = 0;  // start to the prompt painted
    double main = 0;    // Enter to the main window painted
    std::vector<double> listings, nexts, answers;
    double peakKiB = 0;
};

// Places of the designed controls on the screen, once the main window is known.
class Places {
  public:
    // The client area lies at the bottom of the window, inside a frame as wide at the sides
    // as at the bottom (none for the Qt programs).
    Places(const Rect& window) : form_(DesignedForm()) {
        const int clientWidth = form_.ClientPlace.width / kTwipsPerPixel;
        const int clientHeight = form_.ClientPlace.height / kTwipsPerPixel;
        const int border = std::max(0, (window.width - clientWidth) / 2);
        origin_ = {window.x + border, window.y + window.height - border - clientHeight};
    }
    Rect Of(const Control& control) const {
        int x = origin_.first + control.Place.left / kTwipsPerPixel;
        int y = origin_.second + control.Place.top / kTwipsPerPixel;
        if (!control.Container.empty()) {
            const Rect outer = Of(*Find(control.Container));
            x += outer.x - origin_.first + (control.Container == "Picture1" ? 2 : 0);
            y += outer.y - origin_.second + (control.Container == "Picture1" ? 2 : 0);
        }
        return {x, y, control.Place.width / kTwipsPerPixel, control.Place.height / kTwipsPerPixel};
    }
    Rect Of(std::string_view name) const { return Of(*Find(name)); }

  private:
    const Control* Find(std::string_view name) const { return const_cast<Form&>(form_).Find(name); }
    Form form_;
    std::pair<int, int> origin_;
};

// A click on a control: the time from the button's release to the last change that follows.
double Click(XScreen& screen, const Places& places, std::string_view control,
             std::string_view changed) {
    const Rect button = places.Of(control);
    screen.Move(button.x + button.width / 2, button.y + button.height / 2);
    screen.Settle(std::chrono::milliseconds(150));
    screen.Button(true);
    screen.Settle(std::chrono::milliseconds(60));
    const auto start = Clock::now();
    screen.Button(false);
    return screen.Burst(places.Of(changed), start);
}

double PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6);
        }
    }
    return 0;
}

// The Wine loader that starts both, or empty for programs of this system.
std::string wine;

// The reference is told how many of Pro.DAT's results to list; the program reads that from the
// file's counter.
pid_t Start(const fs::path& folder, const std::string& program, int entries, bool reference) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string count = std::to_string(entries);
        std::vector<char*> args;
        if (!wine.empty()) {
            args.push_back(const_cast<char*>(wine.c_str()));
        }
        args.push_back(const_cast<char*>(program.c_str()));
        if (reference) {
            args.push_back(const_cast<char*>(count.c_str()));
        }
        args.push_back(nullptr);
        execv(args.front(), args.data());
        _exit(127);
    }
    return child;
}

Run RunOnce(XScreen& screen, const fs::path& folder, const std::string& program, int entries,
            bool reference) {
    Run run;
    screen.Settle(std::chrono::milliseconds(150));
    screen.ForgetWindows();
    const auto start = Clock::now();
    const pid_t child = Start(folder, program, entries, reference);
    Rect place;
    const Window prompt = screen.WaitForWindow(0, place);
    run.prompt = screen.Burst(place, start);
    screen.Settle(std::chrono::milliseconds(150));

    const auto enter = Clock::now();
    screen.Enter(prompt);
    screen.WaitForWindow(prompt, place);
    run.main = screen.Burst(place, enter);
    const Places places(place);

    for (int i = 0; i < kListings; ++i) {
        run.listings.push_back(Click(screen, places, "Command16", "List1"));
        if (i + 1 < kListings) {
            Click(screen, places, "Command17", "List1");
        }
    }
    // The exam, with the last listing kept in the list.
    Click(screen, places, "Command9", "Picture1");
    for (int question = 1; question <= kQuestions; ++question) {
        run.answers.push_back(Click(screen, places, "Command1", "Frame1"));
        if (question < kQuestions) {
            run.nexts.push_back(Click(screen, places, "Command9", "Picture1"));
        }
    }
    run.peakKiB = PeakKiB(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return run;
}

// The text padded to a width in characters, not bytes.
std::string Padded(std::string text, size_t width) {
    const auto characters = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    text.append(width > characters ? width - characters : 0, ' ');
    return text;
}

void Report(const std::string& what, const std::vector<double>& program,
            const std::vector<double>& reference, const char* unit = "ms") {
    const double p = Median(program), r = Median(reference);
    std::printf("%s %9.1f %-3s %9.1f %-3s %6.2f\n", Padded(what, 40).c_str(), p, unit, r, unit,
                r > 0 ? p / r : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string(argv[1]) == "--wine") {
        wine = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s [--wine WINE] ROUNDS SAMPLE_DIR PROGRAM REFERENCE\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::string apps[2] = {fs::absolute(argv[3]).string(), fs::absolute(argv[4]).string()};
    char base[] = "/tmp/screen-bench-XXXXXX";
    if (!mkdtemp(base)) {
        Fail("cannot make a working folder");
    }
    std::map<int, fs::path> folders;
    for (int entries : kSizes) {
        folders[entries] = Folder(base, argv[2], entries);
    }

    XScreen screen;
    // Both measured in turns; who goes first changes every round. The first pair warms the
    // caches and is not counted.
    std::map<int, std::vector<Run>> runs[2];
    for (int round = -1; round < rounds; ++round) {
        for (int entries : kSizes) {
            for (int turn = 0; turn < 2; ++turn) {
                const int app = (round + turn + 2) % 2;
                Run run = RunOnce(screen, folders[entries], apps[app], entries, app == 1);
                if (round >= 0) {
                    runs[app][entries].push_back(std::move(run));
                }
            }
        }
        std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }
    fs::remove_all(base);

    const auto all = [](const std::map<int, std::vector<Run>>& byEntries, auto field) {
        std::vector<double> values;
        for (const auto& [entries, list] : byEntries) {
            for (const Run& run : list) {
                field(run, values);
            }
        }
        return values;
    };
    const auto of = [](const std::vector<Run>& list, auto field) {
        std::vector<double> values;
        for (const Run& run : list) {
            field(run, values);
        }
        return values;
    };
    const auto prompt = [](const Run& r, std::vector<double>& v) { v.push_back(r.prompt); };
    const auto main = [](const Run& r, std::vector<double>& v) { v.push_back(r.main); };
    const auto toMain = [](const Run& r, std::vector<double>& v) {
        v.push_back(r.prompt + r.main);
    };
    const auto listing = [](const Run& r, std::vector<double>& v) {
        v.insert(v.end(), r.listings.begin(), r.listings.end());
    };
    const auto next = [](const Run& r, std::vector<double>& v) {
        v.insert(v.end(), r.nexts.begin(), r.nexts.end());
    };
    const auto answer = [](const Run& r, std::vector<double>& v) {
        v.insert(v.end(), r.answers.begin(), r.answers.end());
    };
    const auto peak = [](const Run& r, std::vector<double>& v) { v.push_back(r.peakKiB); };

    std::printf("%s %13s %13s %6s\n", Padded("median of", 40).c_str(), "program", "reference",
                "ratio");
    Report("start to the sign-in prompt painted", all(runs[0], prompt), all(runs[1], prompt));
    Report("Enter to the main window painted", all(runs[0], main), all(runs[1], main));
    Report("start to the main window painted (both)", all(runs[0], toMain), all(runs[1], toMain));
    for (int entries : kSizes) {
        const std::string n = std::to_string(entries);
        Report("«Протокол» of " + n + " entries", of(runs[0][entries], listing),
               of(runs[1][entries], listing));
    }
    for (int entries : kSizes) {
        const std::string n = " (" + std::to_string(entries) + " kept)";
        Report("«Далее»" + n, of(runs[0][entries], next), of(runs[1][entries], next));
        Report("answer click" + n, of(runs[0][entries], answer), of(runs[1][entries], answer));
    }
    for (int entries : kSizes) {
        Report("peak memory, " + std::to_string(entries) + " listed", of(runs[0][entries], peak),
               of(runs[1][entries], peak), "KiB");
    }
    return 0;
}
