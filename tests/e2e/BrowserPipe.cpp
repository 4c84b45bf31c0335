/*
 * Starts the browser as a child with one pipe for commands and one for answers, looks up its page
 * among the targets and attaches to it; the session id from that goes into each later command for
 * the page. Commands all pass through Send, which writes one numbered message and reads until the
 * answer of that number is there. When the pipes or the session could not be had, later calls
 * return an empty string instead of throwing. Answers are searched as text, not parsed, so the
 * code relies on the layout in which Chromium writes its JSON.
 */
#include "tests/e2e/BrowserPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr auto kAnswerTime = std::chrono::seconds(60);

// The text of a string field of a JSON message: `"name":"…"`, its escapes as they stand but
// for quotes and backslashes.
std::string StringField(const std::string& message, std::string_view name) {
    const std::string key = "\"" + std::string(name) + "\":\"";
    const size_t begin = message.find(key);
    if (begin == std::string::npos) {
        return "";
    }
    std::string value;
    for (size_t i = begin + key.size(); i < message.size() && message[i] != '"'; ++i) {
        // The character after a backslash is taken whatever it is, so an escaped quote does not
        // end the value: a\"b in the message gives a"b.
        if (message[i] == '\\' && i + 1 < message.size()) {
            ++i;
        }
        value += message[i];
    }
    return value;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    return json + "\"";
}

BrowserPipe::BrowserPipe(std::vector<std::string> args, const std::filesystem::path& page) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    args.push_back("--remote-debugging-pipe");
    args.push_back("file://" + page.string());
    ChildSetup setup;
    setup.args = args;
    setup.environment = InheritedEnvironment();
    setup.numberedFds = {in[0], out[1]};
    browser_ = std::make_unique<Child>(setup);
    // While the test held these copies open, a read would not see the end of the pipe after the
    // browser has gone.
    close(in[0]);
    close(out[1]);
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    const std::string targets = Send("Target.getTargets", "{}", false);
    const size_t found = targets.find("\"type\":\"page\"");
    // Searches backwards from the page's type to the id of the same target, as Chromium writes
    // targetId before type in each entry.
    const size_t id = targets.rfind("\"targetId\":\"", found);
    if (found == std::string::npos || id == std::string::npos) {
        return;
    }
    const std::string target = StringField(targets.substr(id), "targetId");
    session_ =
        StringField(Send("Target.attachToTarget",
                         "{\"targetId\":" + JsonString(target) + ",\"flatten\":true}", false),
                    "sessionId");
}

BrowserPipe::~BrowserPipe() {
    if (toBrowser_ >= 0) {
        close(toBrowser_);
    }
    if (fromBrowser_ >= 0) {
        close(fromBrowser_);
    }
}

std::string BrowserPipe::Call(std::string_view method, std::string_view params) {
    return session_.empty() ? "" : Send(method, params, true);
}

std::string BrowserPipe::Evaluate(std::string_view expression) {
    const std::string answer =
        Call("Runtime.evaluate", "{\"expression\":" + JsonString(expression) +
                                     ",\"awaitPromise\":true,\"returnByValue\":true}");
    // Only a string result is found: for 5 the answer holds "value":5, without the quote that
    // StringField looks for, and the return is empty.
    return StringField(answer, "value");
}

std::string BrowserPipe::Send(std::string_view method, std::string_view params, bool onPage) {
    if (toBrowser_ < 0) {
        return "";
    }
    const int id = ++nextId_;
    std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":" + JsonString(method) +
                          ",\"params\":" + std::string(params);
    if (onPage) {
        message += ",\"sessionId\":" + JsonString(session_);
    }
    message += "}";
    message.push_back('\0');
    if (write(toBrowser_, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
        return "";
    }
    // The answer is the message of this id; events and other answers between are passed over.
    const std::string mark = "{\"id\":" + std::to_string(id) + ",";
    const auto until = std::chrono::steady_clock::now() + kAnswerTime;
    for (;;) {
        // One read may bring several messages or a part of one: whole ones are taken off the
        // front, and the rest stays in received_ for the next read or the next Send.
        for (size_t end; (end = received_.find('\0')) != std::string::npos;) {
            std::string one = received_.substr(0, end);
            received_.erase(0, end + 1);
            // The comma in the mark keeps id 1 from matching 12.
            if (one.starts_with(mark)) {
                return one;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd ready{fromBrowser_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return "";
        }
        char buffer[65536];
        const ssize_t got = read(fromBrowser_, buffer, sizeof buffer);
        if (got <= 0) {
            return "";
        }
        received_.append(buffer, static_cast<size_t>(got));
    }
}
