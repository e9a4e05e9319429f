#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "runtime/web/web_client.h"
#include "tests/web/loopback_server.h"
#include "tests/web/web_loop.h"

// A loopback server and a client with the default bounds (or a test's own). The client goes
// first, so its open connections close before the server stops.
class WebTest : public testing::Test {
 protected:
  explicit WebTest(rt::WebSettings settings = {}) : client(std::move(settings)) {}

  void SetUp() override { ASSERT_TRUE(server.running()) << "the loopback server did not start"; }

  // GETs `url` and runs the loop until it calls back.
  rt::WebResult fetch(const std::string& url) {
    std::optional<rt::WebResult> result;
    client.get(url, [&](rt::WebResult r) { result = std::move(r); });
    EXPECT_TRUE(runUntil(client, [&] { return result.has_value(); })) << url;
    return result.value_or(rt::WebResult{.failure = "no callback"});
  }

  LoopbackServer server;
  rt::WebClient client;
};
