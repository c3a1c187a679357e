// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_net.hpp"
#include "fetcher/webfetch.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

TEST(ShouldFetch, LoopbackFetchesOnlyForLocalhostInTheUrl) {
  struct decision {
    const char* address;
    const char* url;
    bool fetch;
  };
  const decision cases[] = {
      {"127.0.0.1", "http://localhost/x", true},
      {"127.0.0.1", "http://LOCALHOST/x", false},
      {"127.0.0.1", "http://example.org/localhost/page", true},
      {"127.0.0.1", "http://example.org/?q=localhost", true},
      {"127.0.0.1", "http://127.0.0.1/x", false},
      {"127.0.0.1", "", false},
      {"10.0.0.7", "http://127.0.0.1/x", true},
      {"0.0.0.0", "", true},
      {"127.0.0.10", "http://example.org/", true},
  };
  for (const decision& d : cases) {
    EXPECT_EQ(decide_fetch(d.address, d.url).fetch, d.fetch) << d.address << " " << d.url;
  }
}

// Runs the whole flow in a folder of its own, on a machine with the given own address.
struct webfetch_test : testing::Test {
  fake_net net;
  scoped_install<net_device> use{net_seam, net};
  // The job and output files are named without a folder, so the scratch folder must be the current
  // one before a run.
  scratch_folder folder{scratch_folder::entered};

  webfetch_test() {
    net.own_name = "box";
    net.hosts["box"] = {address_bytes(192, 0, 2, 77)};
    net.hosts["server"] = {address_bytes(10, 0, 0, 9)};
    net.hosts["localhost"] = {address_bytes(127, 0, 0, 1)};
    net.services["http/tcp"] = 0x5000;
  }
};

TEST_F(webfetch_test, RewritesTheJobFileBeforeAnyTrafficAndStoresTheBody) {
  put_file("webfetch.dat", "http://server/page\r\npage.html\r\nthird line\r\n");
  text job_at_connect;
  net.on_connect = [&] { job_at_connect = file_bytes("webfetch.dat"); };
  net.receives = {"HTTP/1.0 200 OK\r\n\r\n<p>hi</p>", 0};
  EXPECT_EQ(webfetch_main(), 0);
  EXPECT_EQ(job_at_connect, "192.0.2.77\r\n");
  EXPECT_EQ(file_bytes("webfetch.dat"), "192.0.2.77\r\n");
  EXPECT_EQ(file_bytes("page.html"), "<p>hi</p>");
  EXPECT_EQ(net.sent, (std::vector<text>{"GET /page HTTP/1.0\r\n\r\n"}));
}

TEST_F(webfetch_test, LoopbackMachineSkipsUrlsWithoutLocalhost) {
  net.hosts["box"] = {address_bytes(127, 0, 0, 1)};
  put_file("webfetch.dat", "http://server/page\r\npage.html\r\n");
  put_file("page.html", "untouched");
  EXPECT_EQ(webfetch_main(), 0);
  EXPECT_EQ(file_bytes("webfetch.dat"), "127.0.0.1\r\n");
  EXPECT_EQ(file_bytes("page.html"), "untouched");
  EXPECT_EQ(net.log, (std::vector<text>{}));  // no connection

  put_file("webfetch.dat", "http://localhost/page\r\npage.html\r\n");
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nlocal", 0};
  EXPECT_EQ(webfetch_main(), 0);
  EXPECT_EQ(file_bytes("page.html"), "local");
}

TEST_F(webfetch_test, MissingJobFileIsCreatedWithTheAddress) {
  // A missing job file is no error, and the empty URL passes the decision because this machine's
  // address is not loopback.
  EXPECT_EQ(webfetch_main(), 0);
  EXPECT_EQ(file_bytes("webfetch.dat"), "192.0.2.77\r\n");
  // The empty URL was fetched from the empty host name, which this machine does not know.
  ASSERT_FALSE(net.host_lookups.empty());
  EXPECT_EQ(net.host_lookups.back(), "");
  EXPECT_TRUE(net.sent.empty());
}

TEST_F(webfetch_test, LinesAreTakenWholeUpToTheirCr) {
  // The first line ends at the lone CR, so its LF and both outer spaces belong to the URL. The
  // leading space falls into the scheme and the host is still found; the trailing one stays in the
  // path, hence two spaces before HTTP/1.0 in the request.
  put_file("webfetch.dat", " http://server/a\nb \rout put\r\n");
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nbody", 0};
  EXPECT_EQ(webfetch_main(), 0);
  EXPECT_EQ(net.sent, (std::vector<text>{"GET /a\nb  HTTP/1.0\r\n\r\n"}));
  EXPECT_EQ(file_bytes("out put"), "body");
}

}  // namespace
