#pragma once

#include <gtest/gtest.h>

// Gives each test a new GLUT window of its own, with a fresh GL context
// (current for the whole test), on the X server named by DISPLAY.
class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int window_ = 0;
};
