#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/Processes.h"

// Chromium (headless) on one page, driven through its DevTools protocol over a pipe
// (--remote-debugging-pipe: messages of JSON ended by a zero byte): the page as the browser
// lays it out, asked what a script in it would see.
class BrowserPipe {
  public:
    // `args`: the browser and its options, without the page, which is `page`.
    BrowserPipe(std::vector<std::string> args, const std::filesystem::path& page);
    ~BrowserPipe();
    BrowserPipe(const BrowserPipe&) = delete;
    BrowserPipe& operator=(const BrowserPipe&) = delete;

    // The answer to one command of the protocol (`params` a JSON object) on the page: the
    // whole message; empty when none came in time.
    std::string Call(std::string_view method, std::string_view params);
    // The value of a script's expression on the page (a promise awaited), as a string.
    std::string Evaluate(std::string_view expression);

  private:
    std::string Send(std::string_view method, std::string_view params, bool onPage);

    std::unique_ptr<Child> browser_;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string received_;
    std::string session_;
    int nextId_ = 0;
};

// A text as a JSON string, quoted.
std::string JsonString(std::string_view text);
