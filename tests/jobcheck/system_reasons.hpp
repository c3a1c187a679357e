// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The system's names of the reasons behind the tables' refusals, which differ by platform: a
// table's lines say "{held}", "{folder}", "{no_folder}" or "{file_as_folder}" where the name
// goes.
#pragma once

#include <string>
#include <utility>

struct system_reason_names {
  const char* held;            // a file another program holds open
  const char* folder;          // a folder opened as a file
  const char* no_folder;       // a file in a folder that does not exist
  const char* file_as_folder;  // a file in a "folder" that is a file
};
extern const system_reason_names platform_reasons;

// The lines with each "{...}" replaced by the platform's name.
inline std::string with_system_reasons(std::string lines) {
  const std::pair<const char*, const char*> names[] = {
      {"{held}", platform_reasons.held},
      {"{folder}", platform_reasons.folder},
      {"{no_folder}", platform_reasons.no_folder},
      {"{file_as_folder}", platform_reasons.file_as_folder}};
  for (const auto& name : names) {
    const std::string token = name.first;
    for (size_t at = lines.find(token); at != std::string::npos; at = lines.find(token, at)) {
      lines.replace(at, token.size(), name.second);
    }
  }
  return lines;
}
