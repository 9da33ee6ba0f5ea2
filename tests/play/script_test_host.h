// A fresh interpreter per test, reachable from the C functions a test
// registers through one pointer of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "script_host.h"

// The host of the running test, for the C functions registered by tests.
inline ScriptHost* testHost = nullptr;

class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override { testHost = &host; }
    void TearDown() override { testHost = nullptr; }

    // Runs code that must succeed, then clears the stack.
    void run(const std::string& code) {
        ASSERT_EQ(0, host.runStringStatus(code)) << host.lastError();
        host.clearStack();
    }

    // True when a Lua expression evaluates to true in the host.
    bool holds(const std::string& expression) {
        bool ok = host.runStringStatus("assert(" + expression + ")") == 0;
        host.clearStack();
        return ok;
    }

    ScriptHost host;
};

// What `action` writes to standard output.
inline std::string stdoutOf(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}
