#include <gtest/gtest.h>

#include "fetcher/download.hpp"

namespace {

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

TEST(SplitUrl, KeepsSpacesAndZeroBytes) {
  text scheme, host, path;
  split_url(text(" http://na\0me/a b ", 18), scheme, host, path);
  EXPECT_EQ(scheme, " http");
  EXPECT_EQ(host, text("na\0me", 5));
  EXPECT_EQ(path, "/a b ");
}

}  // namespace
