#pragma once
// A test fixture that runs each test inside a fresh working folder, for code that works on
// files of the working directory (the settings file, the files the editors look for).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/test_files.h"

struct InTempDir : ::testing::Test {
  TempDir Dir;
  std::string Old;
  void SetUp() override {
    char Buf[4096];
    ASSERT_NE(getcwd(Buf, sizeof Buf), nullptr);
    Old = Buf;
    ASSERT_EQ(chdir(Dir.Path.c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(Old.c_str()), 0); }
  void Touch(const std::string& Name) { WriteWholeFile(Dir / Name, "x\r\n"); }
};
