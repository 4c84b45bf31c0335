// One copy of the program on a class folder, driven through its window the way a user does,
// for the tests that run many copies at once. It prints every message it was shown, one a
// line, and what it recorded.
//
//   class_copy exam FOLDER NAME ANSWER [GO]
//       signs in as NAME, answers all ten questions with ANSWER, waits for the file GO when
//       one is named, takes the mark and restarts; a step told that a file is busy is clicked
//       again, as the student would.
//   class_copy key FOLDER ANSWER STOP WAIT
//       enters a key of ten ANSWER under the empty password; at answer prompt STOP it dies
//       at once when WAIT is "kill", and otherwise says that it is there (the file
//       WAIT-PID, as a GO of the exam) and waits until the file WAIT exists.
//   class_copy make FOLDER QUESTIONS
//       makes the test of the question file QUESTIONS in the class folder, as --make-test does.
//   class_copy visit FOLDER COMMAND...
//       opens the data files the way the named commands do: "obuch", "password", "exam",
//       "list", "newtest".

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "form/Window.h"
#include "maker/MakeTest.h"
#include "tests/support/ScriptedHost.h"
#include "window/Dispatch.h"

namespace {

using namespace std::chrono_literals;

constexpr int kTries = 100;

class Copy {
  public:
    explicit Copy(const std::filesystem::path& folder) : host_(folder), window_(host_) {}

    void Load() { Raise(EventKind::Load, "Form1"); }
    // As a user can: a hidden or disabled button cannot be clicked.
    void Click(const std::string& name) {
        const Control* control = window_.form.Find(name);
        if (control == nullptr || (control->Visible && control->Enabled)) {
            Raise(EventKind::Click, name);
        }
    }
    void Type(const std::string& box, const std::string& text) {
        window_.form.Find(box)->Text = text;
        Raise(EventKind::Change, box);
    }

    // Clicks `button` again while it stays in front after a message: the student's next try.
    void ClickUntilGone(const std::string& button) {
        Click(button);
        for (int tries = 1; window_.form.Find(button)->Visible && tries < kTries; ++tries) {
            std::this_thread::sleep_for(100ms);
            Click(button);
        }
    }

    bool Press(const std::string& caption) {
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5",
                                 "Command6", "Command7", "Command8"}) {
            const Control* button = window_.form.Find(name);
            if (button->Visible && button->Caption == caption) {
                Click(name);
                return true;
            }
        }
        return false;
    }

    void Exam(const std::string& answer) {
        for (int question = 1; question <= 10; ++question) {
            Click("Command9");
            if (!Press(answer) && !Press(window_.form.Command1.Caption)) {
                return;  // no question on screen: the key could not be read
            }
        }
    }

    ScriptedHost& Host() { return host_; }
    Window& TheWindow() { return window_; }

    void Report() const {
        for (const auto& message : host_.messages) {
            std::printf("MESSAGE %s: %s\n", message.caption.c_str(), message.text.c_str());
        }
        std::fflush(stdout);
    }

  private:
    void Raise(EventKind kind, const std::string& name) { Dispatch(window_, {kind, name}); }

    ScriptedHost host_;
    Window window_;
};

void Touch(const std::filesystem::path& file) {
    std::ofstream out(file);
}

void WaitFor(const std::filesystem::path& file) {
    for (int waited = 0; !std::filesystem::exists(file) && waited < 60000; ++waited) {
        std::this_thread::sleep_for(1ms);
    }
}

int Exam(Copy& copy, const std::string& name, const std::string& answer, const char* go) {
    copy.Host().QueueOk(name);
    copy.Load();
    copy.Exam(answer);
    if (go != nullptr) {
        Touch(std::string(go) + "-" + std::to_string(::getpid()));
        WaitFor(go);
    }
    copy.ClickUntilGone("Command10");
    std::printf("RECORDED %d\n", copy.TheWindow().SlotNo);
    copy.Host().QueueCancel();  // the next student's name
    copy.ClickUntilGone("Command11");
    std::printf("COUNTER %d\n", copy.TheWindow().SlotNo);
    copy.Report();
    return 0;
}

int Key(Copy& copy, const std::string& answer, size_t stop, const std::string& wait) {
    ScriptedHost& host = copy.Host();
    host.QueueCancel();  // the sign-in, when a key is there
    copy.Load();
    host.messages.clear();
    for (int k = 1; k <= 10; ++k) {
        host.QueueOk(answer);
    }
    size_t asked = 0;
    host.onModal = [&] {
        if (host.prompts.empty() || host.prompts.back().title != "Ввод правильных ответов" ||
            ++asked != stop) {
            return;
        }
        if (wait == "kill") {
            std::raise(SIGKILL);
        }
        Touch(wait + "-" + std::to_string(::getpid()));
        WaitFor(wait);
    };
    copy.Click("New");
    copy.Type("Text5", "");
    copy.Click("Command13");
    copy.Report();
    return 0;
}

int Visit(Copy& copy, const std::vector<std::string>& commands) {
    ScriptedHost& host = copy.Host();
    host.QueueOk("Иванов Петр");
    copy.Load();
    for (const std::string& command : commands) {
        if (command == "obuch" || command == "password") {
            copy.Click(command == "obuch" ? "obuch" : "Password");
        } else if (command == "exam") {
            copy.Exam("а");
            copy.Click("Command10");
        } else if (command == "list") {
            copy.Click("Command16");
        } else if (command == "newtest") {
            for (int k = 1; k <= 10; ++k) {
                host.QueueOk("б");
            }
            copy.Click("New");
            copy.Type("Text5", "");
            copy.Click("Command13");
        }
    }
    copy.Report();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: class_copy exam|key|visit FOLDER ...\n");
        return 2;
    }
    Copy copy(args[1]);
    if (args[0] == "exam" && args.size() >= 4) {
        return Exam(copy, args[2], args[3], args.size() > 4 ? args[4].c_str() : nullptr);
    }
    if (args[0] == "key" && args.size() == 5) {
        return Key(copy, args[2], std::stoul(args[3]), args[4]);
    }
    if (args[0] == "make" && args.size() == 3) {
        const MakeTestOutcome outcome = MakeTestFromFile(args[1], args[2]);
        std::printf("%s\n", outcome.message.c_str());
        return outcome.made ? 0 : 1;
    }
    if (args[0] == "visit") {
        return Visit(copy, std::vector<std::string>(args.begin() + 2, args.end()));
    }
    std::fprintf(stderr, "class_copy: unknown command\n");
    return 2;
}
