// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A row of the `jobcheck webfetch` table (webfetch_table_test.cpp): the job folder, the
// machine's address and the lines printed for it, with the exit code.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class machine { network, loopback, without_http_service, without_route };

struct webfetch_row {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // relative to the job folder
  machine address;
  int exit_code;
  const char* lines;
  std::vector<std::string> held = {};     // files held open by another program during the run
  std::vector<std::string> folders = {};  // folders made in the job folder
  const char* unsaid = "";                // lines that must not be printed
};

// The rows whose files are named as the platform's system reads names: two spellings of one
// file on one system are two files on the other (webfetch_names_win32_test.cpp,
// webfetch_names_posix_test.cpp).
std::vector<webfetch_row> platform_name_rows();
