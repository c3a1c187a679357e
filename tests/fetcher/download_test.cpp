// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_console.hpp"
#include "fake_net.hpp"
#include "fetcher/download.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

const uint16_t http_port = 0x5000;  // 80 in network byte order

// A machine that knows the host "server" at 10.0.0.9 and the service "http" over "tcp".
struct download_test : testing::Test {
  fake_net net;
  scoped_install<net_device> use{net_seam, net};
  scratch_folder folder;
  text output = folder.file("out.bin");

  download_test() {
    net.hosts["server"] = {address_bytes(10, 0, 0, 9), address_bytes(10, 0, 0, 10)};
    net.services["http/tcp"] = http_port;
  }
};

TEST(RequestText, IsTheGetLineAndAnEmptyLine) {
  EXPECT_EQ(request_text("/index.html"), "GET /index.html HTTP/1.0\r\n\r\n");
  EXPECT_EQ(request_text("/index.html").size(), 28u);
  EXPECT_EQ(request_text(""), "GET  HTTP/1.0\r\n\r\n");
}

TEST_F(download_test, SendRequestGoesThroughTheSendBuffer) {
  send_request(5, "GET / HTTP/1.0\r\n\r\n");
  send_request(5, text(5000, 'a'));         // cut at 4095 bytes
  send_request(5, text("GET /a\0b HTTP", 13));  // a zero byte ends what is sent
  send_request(5, "");                       // nothing at all
  send_request(5, text("\0x", 2));
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[0], "GET / HTTP/1.0\r\n\r\n");
  EXPECT_EQ(net.sent[1], text(4095, 'a'));
  EXPECT_EQ(net.sent[2], "GET /a");
}

TEST_F(download_test, ASendThatTakesAPartIsFollowedByTheRestUntilOneFails) {
  net.send_results = {5, 3};
  send_request(5, "GET / HTTP/1.0\r\n\r\n");
  EXPECT_EQ(net.sent, (std::vector<text>{"GET /", " HT", "TP/1.0\r\n\r\n"}));
  net.sent.clear();
  net.send_results = {4, -1};
  send_request(5, "GET / HTTP/1.0\r\n\r\n");
  EXPECT_EQ(net.sent, (std::vector<text>{"GET "}));  // the failure ends the request
}

TEST_F(download_test, ReceiveChunkKeepsEveryByte) {
  net.receives = {text("a\0b\0", 4), -1, receive_timed_out};
  text chunk = "old";
  EXPECT_EQ(receive_chunk(5, chunk), 4);
  EXPECT_EQ(chunk, text("a\0b\0", 4));
  EXPECT_EQ(receive_chunk(5, chunk), -1);
  EXPECT_EQ(chunk, "");
  EXPECT_EQ(receive_chunk(5, chunk), receive_timed_out);
  EXPECT_EQ(receive_chunk(5, chunk), 0);
  EXPECT_EQ(net.receive_sizes, (std::vector<int>{4096, 4096, 4096, 4096}));
}

TEST_F(download_test, EveryReceiveOfTheConnectionWaitsAtMostThirtySeconds) {
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nab", "cd", 0};
  EXPECT_EQ(fetch_url("http://server/x", output, 500), 0);
  EXPECT_EQ(net.timeouts_set, (std::vector<std::pair<int32_t, int>>{{5, 30000}}));
  EXPECT_EQ(net.receive_timeouts, (std::vector<int>(3, 30000)));
}

TEST_F(download_test, StoresTheBodyAndSendsTheRequestForThePath) {
  put_file(output, "an older and longer content of the output file");
  net.receives = {"HTTP/1.0 200 OK\r\nContent-", text("Length: 5\r\n\r\nab\0", 16), "de", 0};
  EXPECT_EQ(fetch_url("https://server:99/dir/file.txt", output, 500), -1);  // host server:99
  EXPECT_EQ(fetch_url("whatever://server/dir/file.txt", output, 500), 0);
  EXPECT_EQ(file_bytes(output), text("ab\0de", 5));
  ASSERT_EQ(net.connects.size(), 1u);
  EXPECT_EQ(net.connects[0].family, 2);
  EXPECT_EQ(net.connects[0].port, http_port);  // the URL's port plays no part
  EXPECT_EQ(net.connects[0].address, address_bytes(10, 0, 0, 9));
  EXPECT_EQ(net.sent, (std::vector<text>{"GET /dir/file.txt HTTP/1.0\r\n\r\n"}));
}

TEST_F(download_test, FailedConnectionsLeaveTheOutputFileAlone) {
  put_file(output, "kept");
  EXPECT_EQ(fetch_url("http://nowhere/x", output, 500), -1);
  net.connect_result = -1;
  EXPECT_EQ(fetch_url("http://server/x", output, 500), -2);
  net.connect_result = 0;
  net.services.clear();  // no "http" service: port 0, and the connection attempt decides
  net.connect_result = -1;
  EXPECT_EQ(fetch_url("http://server/x", output, 500), -2);
  ASSERT_FALSE(net.connects.empty());
  EXPECT_EQ(net.connects.back().port, 0);
  net.socket_result = -1;
  EXPECT_EQ(fetch_url("http://server/x", output, 500), -1);
  EXPECT_EQ(file_bytes(output), "kept");
  EXPECT_TRUE(net.sent.empty());
  EXPECT_TRUE(net.receive_sizes.empty());
}

// The outcome tells how the connection step ended, how the answer ended and what was stored.
TEST_F(download_test, TheOutcomeTellsEachStep) {
  struct outcome_case {
    const char* url;
    int32_t socket_result;
    int connect_result;
    bool http_service;
    std::vector<fake_receive> receives;
    int result;
    connection_end connection;
    answer_end answer;
    int64_t stored;
  };
  const outcome_case cases[] = {
      {"http://server/x", 5, 0, true, {"HTTP/1.0 200 OK\r\n\r\nbody", 0}, 0,
       connection_end::connected, answer_end::closed, 4},
      {"http://server/x", 5, 0, true, {"HTTP/1.0 404 Not Found\r\n\r\n", 0}, 0,
       connection_end::connected, answer_end::not_found, 0},
      {"http://server/x", 5, 0, true, {"HTTP/1.0 200 OK\r\n\r\nab", receive_timed_out}, 0,
       connection_end::connected, answer_end::timed_out, 2},
      // One receive of 4096 bytes in all takes the whole bound of a chunk limit of 0.
      {"http://server/x", 5, 0, true, {"HTTP/1.0 200 OK\r\n\r\n" + text(4077, 'x'), "more"}, 0,
       connection_end::connected, answer_end::bound, 4077},
      {"http://nowhere/x", 5, 0, true, {}, -1, connection_end::host_not_found,
       answer_end::closed, 0},
      {"http://server/x", -1, 0, true, {}, -1, connection_end::no_socket, answer_end::closed, 0},
      {"http://server/x", 5, -1, false, {}, -2, connection_end::no_port, answer_end::closed, 0},
      {"http://server/x", 5, -1, true, {}, -2, connection_end::failed, answer_end::closed, 0},
  };
  for (const outcome_case& c : cases) {
    net.socket_result = c.socket_result;
    net.connect_result = c.connect_result;
    net.services.clear();
    if (c.http_service) net.services["http/tcp"] = http_port;
    net.receives.assign(c.receives.begin(), c.receives.end());
    fetch_outcome got;
    const int32_t limit = c.answer == answer_end::bound ? 0 : 500;
    EXPECT_EQ(fetch_url(c.url, output, limit, got), c.result) << c.url;
    EXPECT_EQ(got.result, c.result) << c.url;
    EXPECT_EQ(got.connection.end, c.connection) << c.url;
    EXPECT_EQ(got.answer, c.answer) << c.url;
    EXPECT_EQ(got.stored_bytes, c.stored) << c.url;
    EXPECT_EQ(got.output_replaced, c.connection == connection_end::connected) << c.url;
  }
}

TEST_F(download_test, TheOutcomeTellsWhereTheSendBufferCutTheRequest) {
  struct cut_case {
    text url;
    int64_t sent;
    bool at_capacity;
    bool at_zero;
  };
  const cut_case cases[] = {
      {"http://server/x", 19, false, false},
      {"http://server/" + text(5000, 'a'), send_buffer_capacity, true, false},
      {text("http://server/a\0b", 17), 6, false, true},  // "GET /a"
  };
  for (const cut_case& c : cases) {
    net.receives = {0};
    fetch_outcome got;
    fetch_url(c.url, output, 500, got);
    EXPECT_EQ(got.sent_bytes, c.sent);
    EXPECT_EQ(got.cut_at_capacity, c.at_capacity);
    EXPECT_EQ(got.cut_at_zero, c.at_zero);
  }
}

TEST_F(download_test, TheOutcomeHoldsTheErrorOfAnOutputFileThatCannotBeMade) {
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nbody", 0};
  fetch_outcome got;
  EXPECT_EQ(fetch_url("http://server/x", "*.html", 500, got), 0);
  EXPECT_FALSE(got.output_replaced);
  EXPECT_EQ(got.output_error, 64);
}

TEST_F(download_test, NotFoundLeavesAnEmptyFileAndStopsReceiving) {
  for (const char* status : {"HTTP/1.0 404 File not found", "HTTP/1.1 404 Not Found"}) {
    put_file(output, "old");
    net.receive_sizes.clear();
    net.receives = {text(status) + "\r\n\r\n<html>", "more", "and more", 0};
    EXPECT_EQ(fetch_url("http://server/missing", output, 500), 0);
    EXPECT_TRUE(file_present(output));
    EXPECT_EQ(file_bytes(output), "");
    EXPECT_EQ(net.receive_sizes.size(), 1u) << status;
  }
}

TEST_F(download_test, PeerThatClosesAtOnceLeavesAnEmptyFile) {
  put_file(output, "old");
  net.receives = {0};
  EXPECT_EQ(fetch_url("http://server/x", output, 500), 0);
  EXPECT_TRUE(file_present(output));
  EXPECT_EQ(file_bytes(output), "");
}

TEST_F(download_test, TimeOutEndsTheDownloadWithWhatArrived) {
  net.receives = {"HTTP/1.0 200 OK\r\n\r\npart", receive_timed_out, "never read"};
  EXPECT_EQ(fetch_url("http://server/x", output, 500), 0);
  EXPECT_EQ(file_bytes(output), "part");
  // An answer cut off by the time-out before its header end is kept whole.
  net.receives = {"HTTP/1.0 200 OK\r\nPart", receive_timed_out};
  EXPECT_EQ(fetch_url("http://server/x", output, 500), 0);
  EXPECT_EQ(file_bytes(output), "HTTP/1.0 200 OK\r\nPart");
}

TEST_F(download_test, FailedReceivesAreSkippedAndCountAgainstTheLimit) {
  net.receives = {"HTTP/1.0 200 OK\r\n\r\na", -1, "b", -1, "c", 0};
  EXPECT_EQ(fetch_url("http://server/x", output, 500), 0);
  EXPECT_EQ(file_bytes(output), "abc");
  // A connection that only fails ends after the limit's receives.
  net.receives.assign(10, fake_receive(-1));
  net.receive_sizes.clear();
  EXPECT_EQ(fetch_url("http://server/x", output, 3), 0);
  EXPECT_EQ(net.receive_sizes.size(), 4u);
}

TEST_F(download_test, AnswerIsCutAtTheBoundInBytesHoweverItArrives) {
  const text header = "HTTP/1.0 200 OK\r\n\r\n";
  const int limit = 2;
  const size_t bound = (limit + 1) * 4096;
  text answer = header;
  for (size_t i = 0; answer.size() < bound + 5000; ++i) answer += static_cast<char>('a' + i % 26);

  // In whole receives, and in odd small pieces: the file is cut at the same byte.
  for (size_t piece : {size_t{4096}, size_t{1000}, size_t{7}}) {
    net.receives.clear();
    for (size_t at = 0; at < answer.size(); at += piece) net.receives.push_back(answer.substr(at, piece));
    net.receive_sizes.clear();
    EXPECT_EQ(fetch_url("http://server/x", output, limit), 0);
    EXPECT_EQ(file_bytes(output), answer.substr(header.size(), bound - header.size())) << piece;
    // Exactly the bound was received; the rest was never asked for.
    size_t left = 0;
    for (const fake_receive& r : net.receives) left += r.data.size();
    EXPECT_EQ(left, answer.size() - bound) << piece;
  }

  // An answer of exactly the bound is stored whole and then no receive is asked.
  net.receives = {answer.substr(0, bound), "beyond"};
  EXPECT_EQ(fetch_url("http://server/x", output, limit), 0);
  EXPECT_EQ(file_bytes(output), answer.substr(header.size(), bound - header.size()));
  EXPECT_EQ(net.receives.size(), 1u);
}

TEST_F(download_test, EmptyUrlAsksTheResolverForTheEmptyName) {
  net.hosts[""] = {address_bytes(10, 0, 0, 9)};
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nx", 0};
  EXPECT_EQ(fetch_url("", output, 500), 0);
  ASSERT_FALSE(net.host_lookups.empty());
  EXPECT_EQ(net.host_lookups.back(), "");
  EXPECT_EQ(net.sent, (std::vector<text>{"GET  HTTP/1.0\r\n\r\n"}));
}

TEST_F(download_test, OutputFileThatCannotBeCreatedStoresNothing) {
  net.receives = {"HTTP/1.0 200 OK\r\n\r\nx", 0};
  EXPECT_EQ(fetch_url("http://server/x", folder.file("no-such-folder/out"), 500), 0);
  EXPECT_FALSE(file_present(folder.file("no-such-folder/out")));
  EXPECT_TRUE(net.receives.empty());  // the answer was still read to its end
}

// split_url

struct url_case {
  const char* url;
  const char* scheme;
  const char* host;
  const char* path;
};

TEST(SplitUrl, CutsByBytePositionsAlone) {
  const url_case cases[] = {
      {"http://name/dir/file", "http", "name", "/dir/file"},
      {"http://name", "http", "name", ""},
      {"http://name:8080/x", "http", "name:8080", "/x"},
      {"http:///x", "http", "", "/x"},
      {"https://name/a/b?q=1", "https", "name", "/a/b?q=1"},
      // The two bytes after the colon are skipped unseen, whatever they are.
      {"ab:cdname/x", "ab", "name", "/x"},
      // Without a colon the host starts at the first byte and the scheme is the whole URL.
      {"name/x", "name/x", "name", "/x"},
      {"name", "name", "name", ""},
      // ... except that a leading "//" is skipped: the host follows it.
      {"//example.org/x", "//example.org/x", "example.org", "/x"},
      {"//name", "//name", "name", ""},
      {"///x", "///x", "", "/x"},
      {"//", "//", "", ""},
      {"/x", "/x", "", "/x"},
      {"/", "/", "", "/"},
      {"", "", "", ""},
      // A colon with nothing after the skipped bytes.
      {"http:", "http", "", ""},
      {"http:/", "http", "", ""},
      {"http://", "http", "", ""},
  };
  for (const url_case& c : cases) {
    text scheme = "old";
    text host = "old";
    text path = "old";
    split_url(c.url, scheme, host, path);
    EXPECT_EQ(scheme, c.scheme) << c.url;
    EXPECT_EQ(host, c.host) << c.url;
    EXPECT_EQ(path, c.path) << c.url;
  }
}

TEST(UrlParts, TellWhetherThereWasAColonAndWhatWasSkipped) {
  struct parts_case {
    const char* url;
    bool has_colon;
    const char* skipped;
    const char* host;
  };
  const parts_case cases[] = {
      {"http://name/x", true, "//", "name"},
      // A colon without "://" is a colon all the same: its scheme is "localhost".
      {"localhost:8080/x", true, "80", "80"},
      {"http:/localhost/x", true, "/l", "ocalhost"},
      {"name/x", false, "", "name"},
      {"//name/x", false, "//", "name"},
  };
  for (const parts_case& c : cases) {
    const url_parts parts = url_parts_of(c.url);
    EXPECT_EQ(parts.has_colon, c.has_colon) << c.url;
    EXPECT_EQ(parts.skipped, c.skipped) << c.url;
    EXPECT_EQ(parts.host, c.host) << c.url;
  }
}

TEST(SplitUrl, KeepsSpacesAndZeroBytes) {
  text scheme, host, path;
  split_url(text(" http://na\0me/a b ", 18), scheme, host, path);
  EXPECT_EQ(scheme, " http");
  EXPECT_EQ(host, text("na\0me", 5));
  EXPECT_EQ(path, "/a b ");
}

}  // namespace
