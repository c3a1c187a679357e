// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// What the build knows of itself, for `jobcheck --version`: defined in a unit that the build
// writes (cmake/build_facts.cmake), the commit taken at every build.
#pragma once

extern const char programs_name[];     // "showstop and webfetch"
extern const char programs_version[];  // the version of project() in CMakeLists.txt
extern const char build_name[];        // "Windows (i686)", "Linux (x86_64)"
// The commit's id; ", with local changes" after it when tracked files differ from it; or a
// sentence saying that the sources were no git checkout.
extern const char build_commit[];
