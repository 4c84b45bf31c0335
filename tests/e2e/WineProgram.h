#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/TestedProgram.h"

// The Windows program under Wine, as a school's Windows PC runs it: a fresh Wine prefix for
// each test, made and removed by the test; a Russian user's locale, which Wine takes from the
// Unix one (compiled into the prefix, so that the machine need not have it); a Russian keyboard
// beside the US one, set before Wine starts, or the first Cyrillic letter typed would be lost;
// Wine's windows unmanaged, or without a window manager every closed box would stall and the
// focus never be set.
class WineProgram : public TestedProgram {
  public:
    ~WineProgram() override;

    std::string_view ArtefactFolder() const override { return "windows"; }
    std::vector<std::string> Missing() const override;
    void Prepare(Desktop& desktop) override;
    ChildSetup Start(Environment environment, const std::filesystem::path& folder,
                     const std::filesystem::path& log,
                     const std::vector<std::string>& arguments = {}) const override;
    CommandResult MenuPlaces(Environment environment) const override;
    CommandResult EditorPlaces(Environment environment) const override;
    ChildSetup AccessibilityListener(Environment environment,
                                     const std::filesystem::path& log) const override;
    CommandResult BoxTexts(Environment environment, std::string_view title) const override;

  protected:
    // The .exe that Start runs: the one of the windows preset's build.
    virtual std::filesystem::path Program() const;
    // Wine's folder of that Windows path (C:\... as drive_c/...).
    const std::filesystem::path& Prefix() const { return prefix_; }
    // The environment with the prefix and Wine's settings of the tests.
    Environment WithWine(Environment environment) const;
    // Throws with the command's output unless it ended with 0.
    static void Expect(const CommandResult& result, const std::string& what);

  private:
    // Every process of the prefix ends before the prefix goes.
    void RemovePrefix();

    std::filesystem::path prefix_;
};
