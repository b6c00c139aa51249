// A test whose current drive (gSettings) holds a disc image, with a recording host and a config
// dir of its own.
#pragma once
#include <gtest/gtest.h>

#include "config/settings.h"
#include "platform/paths.h"
#include "tests/drive/test_discs.h"

class CurrentDiscTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());
    SetHost(&host);
    SetConfigDir(MakeTempFolder());
    gSettings = Settings{};
  }
  void TearDown() override {
    SetHost(nullptr);
    SetConfigDir("");
  }
  // Makes the image the current drive, reached by the access method given.
  void Use(const std::string& name, const TestDisc& disc, uint32_t interfaceCode = kInterfaceAspi) {
    gSettings.Drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), name, disc), interfaceCode);
    ASSERT_EQ(gSettings.Drive.Interface, interfaceCode);
  }
  RecordingHost host;
};
