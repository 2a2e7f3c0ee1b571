// The manual page and --help describe the same interface.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "cli/help_text.h"
#include "support/test_files.h"

namespace {

std::set<std::string> Matches(const std::string& Text, const std::regex& Pattern) {
  std::set<std::string> Found;
  for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Pattern);
       It != std::sregex_iterator(); ++It)
    Found.insert((*It)[1]);
  return Found;
}

TEST(ManualPage, AgreesWithHelp) {
  const std::string Manual = ReadWholeFile(std::string(VORLANE_SOURCE_DIR) + "/docs/vorlane.1");
  const std::string Help = HelpText();
  // Long options: "--name" in the help, "\-\-name" in roff.
  const std::set<std::string> HelpLong = Matches(Help, std::regex("--([a-z]+)"));
  EXPECT_EQ(Matches(Manual, std::regex(R"(\\-\\-([a-z]+))")), HelpLong);
  // Short options as the option lists name them: "  -d, " and ".BR \-d ", ".
  EXPECT_EQ(Matches(Manual, std::regex(R"(\n\.BR \\-([A-Za-z]) )")),
            Matches(Help, std::regex(R"(\n  -([A-Za-z]), )")));
  // The exit codes both state.
  for (const char* Code : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n"})
    EXPECT_NE(Manual.find(Code), std::string::npos) << Code;
  EXPECT_NE(Help.find("0 when every file was done"), std::string::npos);
  EXPECT_NE(Help.find("2 when every file was done but games were set aside"), std::string::npos);
  // The version the program reports.
  EXPECT_NE(Manual.find("\"vorlane " VORLANE_PROJECT_VERSION "\""), std::string::npos);
}

}  // namespace
