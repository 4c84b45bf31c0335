// The class report that the program writes (`classroom-test --report`), opened in the browser
// that Debian gives a school (Chromium, headless): it renders with its figures and charts,
// prints on A4 pages, and asks the network for nothing. The browser's own record of its
// network use (--log-net-log) tells the requests made for the page from those the browser
// makes for itself; a page that does fetch something shows that the record catches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "storage/KeyCorrections.h"
#include "tests/e2e/BrowserPipe.h"
#include "tests/e2e/Processes.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

size_t Count(const std::string& text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The width between the margins of an A4 page as the report prints it (210 mm less 12 mm each
// side), in CSS pixels.
constexpr int kPrintWidth = static_cast<int>((210 - 2 * 12) / 25.4 * 96 + 0.5);

// A class whose tables are as wide as the report's can get: the longest names of the widest
// letters without a space, a student who sat three times, a sitting ended before its mark, a
// long computer name, and times of four digits (a time limit of 99 minutes, slow answers).
ClassFiles WideClass() {
    ClassFiles files = ClassOfThirty();
    int slot = static_cast<int>(files.protocol.size());
    for (int i = 0; i < 3; ++i) {
        files.Add({"Шмаржевщиковааааа", "ДДДДДДДДДД", ++slot}, kFirstKey, "key-1", "1");
    }
    for (JournalEntry& entry : files.journal) {
        entry.limitSeconds = 5940;
        entry.seconds = entry.timedOut ? 5940 : 1234 + entry.question;
    }
    AddExam(files.journal, {"Жмышенко-Щербаков", "+++++ДДД..", 0}, kFirstKey, "key-1",
            "КОМПЬЮТЕР-УЧИТЕЛЯ-ИНФОРМАТИКИ-14");
    // The first test is made from the question file of WideQuestions.
    const std::string keyId = KeyIdOf(StoredKey(kFirstKey));
    for (JournalEntry& entry : files.journal) {
        entry.keyId = entry.keyId == "key-1" ? keyId : entry.keyId;
    }
    return files;
}

// The question file of WideClass's first test: long texts of long words, eight long answers.
std::string WideQuestions() {
    const std::vector<std::string> labels = Letters("АБВГДЕЖЗ");
    std::string longWord = "Ответ";
    for (int i = 0; i < 60; ++i) {
        longWord += "Щ";
    }
    std::string file;
    for (const std::string& right : Letters(kFirstKey)) {
        file += "Электроэнцефалографическиеисследованиянейрофизиологическихпроцессов " +
                std::string(3, 'x') +
                " — какой из ответов ниже верный, если подумать как следует?\n";
        for (const std::string& label : labels) {
            file += label + ". " + longWord + "\n";
        }
        file += "ОТВЕТ: " + right + "\n\n";
    }
    return file;
}
class ReportInBrowser : public testing::Test {
  protected:
    void SetUp() override {
        if (!OnPath("chromium")) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << "Chromium is missing on this machine";
            }
            GTEST_SKIP() << "Chromium is missing on this machine";
        }
        const ClassFiles files = ClassOfThirty();
        folder.WriteFile("Answers.DAT", JournalBytes(files.journal));
        folder.WriteFile("Pro.DAT", ProtocolBytes(files.protocol));
        const CommandResult written = RunCommand(
            {CLASSROOM_TEST_PROGRAM, "--report", folder.dir.string()}, InheritedEnvironment());
        ASSERT_TRUE(written.finished && written.exitCode == 0) << written.output;
        page = folder.PathOf("Отчёт.html");
        ASSERT_TRUE(std::filesystem::is_regular_file(page)) << written.output;
    }

    // The browser with a fresh profile, the network taken away: every name resolves to nothing
    // and every connection goes to a closed port.
    std::vector<std::string> BrowserArgs() {
        std::vector<std::string> args = {
            "chromium",
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--user-data-dir=" + folder.PathOf("profile-" + std::to_string(++runs)).string(),
            "--host-resolver-rules=MAP * ~NOTFOUND",
            "--proxy-server=127.0.0.1:9"};
        if (geteuid() == 0) {
            args.push_back("--no-sandbox");
        }
        return args;
    }

    // Runs the browser on `file`.
    CommandResult Browser(const std::vector<std::string>& what, const std::filesystem::path& file) {
        std::vector<std::string> args = BrowserArgs();
        args.insert(args.end(), what.begin(), what.end());
        args.push_back("file://" + file.string());
        Environment environment = InheritedEnvironment();
        environment["HOME"] = folder.PathOf("home").string();
        const CommandResult result = RunCommand(args, environment, 90s);
        EXPECT_TRUE(result.finished && result.exitCode == 0) << result.output;
        return result;
    }

    // `file` laid out as the browser prints it: for print, as wide as an A4 page between its
    // margins. Tells that width, the right edge of the widest table and the width of the whole
    // page, and whether the page took the print media: "703 703 703 true".
    std::string PrintLayout(const std::filesystem::path& file) {
        BrowserPipe browser(BrowserArgs(), file);
        browser.Call("Emulation.setEmulatedMedia", R"({"media":"print"})");
        browser.Call("Emulation.setDeviceMetricsOverride",
                     R"({"width":)" + std::to_string(kPrintWidth) +
                         R"(,"height":1123,"deviceScaleFactor":1,"mobile":false})");
        return browser.Evaluate(R"((async () => {
            if (document.readyState !== 'complete') {
                await new Promise(loaded => addEventListener('load', loaded));
            }
            await document.fonts.ready;
            const tables = [...document.querySelectorAll('table')];
            const right = Math.max(0, ...tables.map(t => t.getBoundingClientRect().right));
            return [innerWidth, Math.ceil(right), document.documentElement.scrollWidth,
                    matchMedia('print').matches].join(' ');
        })())");
    }

    // The requests made for a page loaded from a file, in the browser's network record.
    size_t PageRequests(const std::filesystem::path& file) {
        const std::filesystem::path log =
            folder.PathOf("net-" + std::to_string(runs + 1) + ".json");
        Browser({"--log-net-log=" + log.string(), "--dump-dom"}, file);
        const std::string record = ReadAll(log);
        EXPECT_NE(record.find("\"events\""), std::string::npos) << "no network record";
        return Count(record, "\"network_isolation_key\":\"file://") +
               Count(record, "\"initiator\":\"null\"");
    }

    ScriptedHost folder;
    std::filesystem::path page;
    int runs = 0;
};

TEST_F(ReportInBrowser, RendersEachTestWithItsFiguresAndCharts) {
    const std::string dom = Browser({"--dump-dom"}, page).output;
    EXPECT_NE(dom.find("<h2>Тест 1 из 2</h2>"), std::string::npos) << dom.substr(0, 500);
    EXPECT_NE(dom.find("<h2>Тест 2 из 2</h2>"), std::string::npos);
    EXPECT_NE(dom.find("Средняя оценка: <b>2,79</b>"), std::string::npos);
    EXPECT_NE(dom.find("Может быть, ключ неверен."), std::string::npos);
    EXPECT_EQ(Count(dom, "<tr><td>"), 10u * 2 + 30u) << "question rows and student rows";
    // Two charts a test, each with its figures written on it.
    EXPECT_EQ(Count(dom, "<svg "), 4u);
    const size_t marks = dom.find("<svg class=\"chart marks\"");
    ASSERT_NE(marks, std::string::npos);
    const std::string chart = dom.substr(marks, dom.find("</svg>", marks) - marks);
    EXPECT_EQ(Count(chart, "<rect "), 5u);
    for (const char* figure : {">8</text>", ">0</text>", ">5</text>", ">3</text>"}) {
        EXPECT_NE(chart.find(figure), std::string::npos) << figure;
    }
    Browser({"--hide-scrollbars", "--window-size=900,2600",
             "--screenshot=" + (std::filesystem::path(ARTEFACTS) / "report.png").string()},
            page);
}

TEST_F(ReportInBrowser, PrintsOnA4Pages) {
    const std::filesystem::path pdf = folder.PathOf("Отчёт.pdf");
    Browser({"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()}, page);
    const std::string document = ReadAll(pdf);
    EXPECT_TRUE(document.starts_with("%PDF-")) << document.substr(0, 20);
    EXPECT_NE(document.find("%%EOF", document.size() - 16), std::string::npos);
    EXPECT_GT(document.size(), 20'000u);
    EXPECT_LT(document.size(), 5'000'000u);
    // A4 portrait in points, 595 by 842, on every page; each test begins a page of its own.
    const size_t pages = Count(document, "/Type /Page") - Count(document, "/Type /Pages");
    EXPECT_GE(pages, 3u);
    EXPECT_LE(pages, 8u);
    EXPECT_EQ(Count(document, "/MediaBox [0 0 594.95996 841.91998]"), pages);
}

TEST_F(ReportInBrowser, PrintsEveryTableWithinThePage) {
    const std::string width = std::to_string(kPrintWidth);
    EXPECT_EQ(PrintLayout(page), width + " " + width + " " + width + " true");
    const ClassFiles wide = WideClass();
    std::filesystem::create_directory(folder.PathOf("7Б"));
    std::ofstream(folder.PathOf("7Б") / "Answers.DAT", std::ios::binary)
        << JournalBytes(wide.journal);
    std::ofstream(folder.PathOf("7Б") / "Pro.DAT", std::ios::binary)
        << ProtocolBytes(wide.protocol);
    std::ofstream(folder.PathOf("7Б") / PathFromUtf8("Вопросы.txt"), std::ios::binary)
        << WideQuestions();
    ASSERT_TRUE(WriteKeyFile(folder.PathOf("7Б"), kFirstKey));
    // A key corrected after the test adds its two columns to the grid.
    std::array<std::string, kQuestionCount> corrected;
    const std::vector<std::string> letters = Letters(kFirstKey);
    std::copy(letters.begin(), letters.end(), corrected.begin());
    corrected[3] = "В";
    ASSERT_EQ(WriteKeyCorrection(folder.PathOf("7Б"), KeyIdOf(StoredKey(kFirstKey)), corrected),
              std::nullopt);
    const CommandResult written = RunCommand(
        {CLASSROOM_TEST_PROGRAM, "--report", folder.PathOf("7Б").string()}, InheritedEnvironment());
    ASSERT_TRUE(written.finished && written.exitCode == 0) << written.output;
    const std::filesystem::path widePage = folder.PathOf("7Б") / "Отчёт.html";
    ASSERT_EQ(Count(ReadAll(widePage), "<tr class=\"words\">"), 10u) << "the questions' words";
    ASSERT_EQ(Count(ReadAll(widePage), "<th>Оценка по новому ключу</th>"), 1u);
    EXPECT_EQ(PrintLayout(widePage), width + " " + width + " " + width + " true");
    // The check sees a table wider than the page.
    folder.WriteFile("wide.html",
                     "<!DOCTYPE html><html><body style=\"margin:0\"><table style=\"width:200mm\">"
                     "<tr><td>1</td></tr></table></body></html>");
    EXPECT_NE(PrintLayout(folder.PathOf("wide.html")), width + " " + width + " " + width + " true");
}

TEST_F(ReportInBrowser, AsksTheNetworkForNothing) {
    EXPECT_EQ(PageRequests(page), 0u);
    // The record sees a page's request: one picture from elsewhere.
    folder.WriteFile("fetching.html",
                     "<!DOCTYPE html><html><body><img src=\"http://example.com/x.png\">"
                     "</body></html>");
    EXPECT_GT(PageRequests(folder.PathOf("fetching.html")), 0u);
}

}  // namespace
