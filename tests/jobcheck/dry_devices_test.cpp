// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's dry devices, each over a fake that records what reaches it: reads and look-ups go
// through, every effect stays in the dry device and is recorded there.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/console/console.hpp"
#include "common/files/files.hpp"
#include "fake_clock.hpp"
#include "fake_desktop.hpp"
#include "fake_files.hpp"
#include "fake_net.hpp"
#include "fake_program_search.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"
#include "jobcheck/dry_run.hpp"
#include "presenter/program_search.hpp"
#include "jobcheck_folder.hpp"
#include "presenter/player_windows.hpp"
#include "presenter/typewriter.hpp"

namespace {

// What of the log changes a file: a create, a write, a cut or a delete.
std::vector<text> changes_in(const std::vector<text>& log) {
  std::vector<text> changes;
  for (const text& step : log) {
    if (step.find(" create") != text::npos || step.rfind("write", 0) == 0 || step == "cut" ||
        step.rfind("delete", 0) == 0) {
      changes.push_back(step);
    }
  }
  return changes;
}

text read_whole(const text& name) {
  const input_file file = open_for_input(name);
  text all;
  while (file.opened && !at_end(file.number)) all += read_line(file.number) + "|";
  close_file(file.number);
  return all;
}

// A job file is read where it is, held open as the run holds it, and a rewrite from its start
// never reads its old bytes: no copy of it is made, whatever its size.
TEST(DryFiles, AFileIsReadWhereItIsAndARewriteFromItsStartReadsNothing) {
  fake_files disk;
  disk.folders = {"."};
  disk.contents["job.txt"] = "one\r\ntwo\r\n";
  dry_files files(disk);
  scoped_install<files_device> use(files_seam, files);

  const input_file file = open_for_input("job.txt");
  EXPECT_EQ(disk.open_count(), 1);  // the real file, held open from the run's open
  EXPECT_EQ(read_line(file.number), "one");
  EXPECT_EQ(disk.open_count(), 1);
  close_file(file.number);
  EXPECT_EQ(disk.open_count(), 0);

  disk.log.clear();
  const int number = free_file_number();
  open_file("job.txt", file_mode::output, number);
  write_line(number, "3");
  close_file(number);
  // The question of the write open, closed at once; no read of the old bytes.
  for (const text& step : disk.log) EXPECT_NE(step.rfind("read", 0), 0u) << step;
  ASSERT_EQ(files.fates().size(), 1u);
  EXPECT_EQ(files.fates()[0].after, "3\r\n");
  EXPECT_EQ(read_whole("job.txt"), "3|");
  EXPECT_EQ(disk.contents["job.txt"], "one\r\ntwo\r\n");
}

TEST(DryFiles, ChangesAreKeptInMemoryAndTheRunsLaterReadsSeeThem) {
  fake_files disk;
  disk.folders = {"."};
  disk.contents["job.txt"] = "old\r\n";
  dry_files files(disk);
  scoped_install<files_device> use(files_seam, files);

  int number = free_file_number();
  open_file("job.txt", file_mode::output, number);
  write_line(number, "new");
  close_file(number);
  number = free_file_number();
  open_file("made.txt", file_mode::output, number);
  write_line(number, "made");
  close_file(number);
  delete_file("made.txt");
  number = free_file_number();
  open_file("kept.txt", file_mode::append, number);
  close_file(number);

  EXPECT_EQ(read_whole("job.txt"), "new|");
  EXPECT_FALSE(current_files().attributes_of("made.txt").exists);
  EXPECT_TRUE(current_files().attributes_of("kept.txt").exists);
  // Nothing of it reached the disk: only reads and the question of the write open.
  EXPECT_EQ(changes_in(disk.log), std::vector<text>{});
  EXPECT_EQ(disk.contents, (std::map<text, text>{{"job.txt", "old\r\n"}}));
  EXPECT_EQ(disk.open_count(), 0);

  ASSERT_EQ(files.fates().size(), 3u);
  EXPECT_EQ(files.fates()[0].name, "job.txt");
  EXPECT_TRUE(files.fates()[0].existed);
  EXPECT_EQ(files.fates()[0].after, "new\r\n");
  EXPECT_EQ(files.fates()[1].name, "made.txt");
  EXPECT_FALSE(files.fates()[1].existed);
  EXPECT_FALSE(files.fates()[1].exists_after);
  EXPECT_EQ(files.fates()[2].name, "kept.txt");
  EXPECT_TRUE(files.fates()[2].exists_after);
  EXPECT_EQ(files.fates()[2].after, "");
}

// Each change is asked of the system first: refused as the real call would refuse it.
TEST(DryFiles, ARefusedChangeIsRecordedWithTheRealErrorNumber) {
  fake_files disk;
  disk.folders = {"."};
  disk.contents["locked.txt"] = "kept";
  disk.read_only = {"locked.txt"};
  disk.refusal = [](const text& name, file_access access, file_creation) {
    return name == "locked.txt" && access != file_access::read ? int{error_access} : 0;
  };
  dry_files files(disk);
  scoped_install<files_device> use(files_seam, files);

  int number = free_file_number();
  open_file("locked.txt", file_mode::output, number);
  write_line(number, "lost");
  close_file(number);
  delete_file("locked.txt");
  open_file("missing\\new.txt", file_mode::output, number);
  close_file(number);

  EXPECT_EQ(changes_in(disk.log), std::vector<text>{});
  ASSERT_EQ(files.fates().size(), 2u);
  EXPECT_FALSE(files.fates()[0].changed);
  EXPECT_EQ(
      files.fates()[0].refusals,
      (std::vector<file_refusal>{{"open for writing", error_access}, {"delete", error_access}}));
  EXPECT_EQ(files.fates()[1].refusals,
            (std::vector<file_refusal>{{"create", error_path_not_found}}));
  EXPECT_EQ(read_whole("locked.txt"), "kept|");
}

// On the real files: the question is the open itself, closed at once; the file keeps its
// bytes and its time of last change.
TEST(DryFiles, TheQuestionOnARealFileChangesNothing) {
  scratch_folder folder{scratch_folder::entered};
  folder.write("real.txt", "bytes\r\n");
  const auto written = std::filesystem::last_write_time("real.txt");
  dry_files files(platform_files_device());
  scoped_install<files_device> use(files_seam, files);
  const int number = free_file_number();
  open_file("real.txt", file_mode::output, number);
  write_line(number, "other");
  close_file(number);
  EXPECT_EQ(read_whole("real.txt"), "other|");
  EXPECT_EQ(folder.read("real.txt"), "bytes\r\n");
  EXPECT_EQ(std::filesystem::last_write_time("real.txt"), written);
  EXPECT_FALSE(folder.exists("new.txt"));
}

TEST(DryNet, LookUpsAreRealAndTheConnectionIsTakenAsMadeAndRecorded) {
  fake_net under;
  under.own_name = "box";
  under.hosts["box"] = {address_bytes(10, 0, 0, 7)};
  under.hosts["example.com"] = {address_bytes(93, 184, 216, 34)};
  under.services["http/tcp"] = 0x5000;
  dry_net net(under);
  scoped_install<net_device> use(net_seam, net);

  net.start();
  EXPECT_EQ(fetch_url("http://example.com/a b", "", 500), 0);
  net.stop();

  EXPECT_EQ(under.log, (std::vector<text>{"start", "stop"}));
  EXPECT_EQ(under.host_lookups, std::vector<text>{"example.com"});
  ASSERT_EQ(net.connections().size(), 1u);
  EXPECT_EQ(net.connections()[0].address, address_bytes(93, 184, 216, 34));
  EXPECT_EQ(net.connections()[0].port, 80);
  EXPECT_TRUE(net.connections()[0].made);
  EXPECT_EQ(net.connections()[0].sent, "GET /a b HTTP/1.0\r\n\r\n");
  EXPECT_EQ(net.receives(), 1);  // the answer is empty: the server closes at once
}

// An answer given to the dry net comes back in its pieces, each cut by the size a receive asks
// for; then the server closes. Nothing of it reaches the device below.
TEST(DryNet, AGivenAnswerComesBackInItsPiecesThenTheServerCloses) {
  fake_net under;
  under.hosts["example.com"] = {address_bytes(93, 184, 216, 34)};
  under.services["http/tcp"] = 0x5000;
  dry_net net(under);
  scoped_install<net_device> use(net_seam, net);
  net.answer_with({"HTTP/1.0 200 OK\r\n\r\nab", "", "cdef"});

  socket_address record;
  const int32_t socket = open_connection("example.com", "http", record);
  ASSERT_GT(socket, 0);
  char buffer[8] = {};
  std::vector<text> received;
  for (int count; (count = net.receive(socket, buffer, 8)) > 0;) {
    received.push_back(text(buffer, static_cast<size_t>(count)));
  }
  EXPECT_EQ(received, (std::vector<text>{"HTTP/1.0", " 200 OK\r", "\n\r\nab", "cdef"}));
  EXPECT_EQ(net.receive(socket, buffer, 8), 0) << "closed, and stays closed";
  EXPECT_TRUE(under.receive_sizes.empty());
}

// No answer comes on a connection that was not made.
TEST(DryNet, NoAnswerWithoutAConnection) {
  fake_net under;
  dry_net net(under);
  net.answer_with({"HTTP/1.0 200 OK\r\n\r\n"});
  char buffer[8] = {};
  EXPECT_EQ(net.receive(7000, buffer, 8), -1);
}

// A connection to port 0 fails on every system: so does the dry one.
TEST(DryNet, NoServicePortNoConnection) {
  fake_net under;
  under.hosts["example.com"] = {address_bytes(93, 184, 216, 34)};
  dry_net net(under);
  scoped_install<net_device> use(net_seam, net);
  EXPECT_EQ(fetch_url("http://example.com/", "out", 500), connection_failed);
  ASSERT_EQ(net.connections().size(), 1u);
  EXPECT_FALSE(net.connections()[0].made);
  EXPECT_TRUE(net.connections()[0].sent.empty());
  EXPECT_TRUE(under.connects.empty());
}

TEST(DryDesktop, WindowsAreReadAndEveryRequestIsRecordedNeverSent) {
  fake_desktop under;
  under.windows = {{100, "Program Manager"}, {200, "1. Song - Winamp"}};
  dry_desktop desktop(under);
  scoped_install<desktop_device> use(desktop_seam, desktop);
  scratch_folder folder{scratch_folder::entered};
  fake_clock clock;
  scoped_install<clock_device> use_clock(clock_seam, clock);

  current_desktop().start_program("no-such-player-anywhere /play x.mp3", 6);
  bring_console_to_front();
  close_player_windows(close_rule_for("Winamp"));
  current_desktop().end_started_program();
  current_desktop().play_sound("x.wav", 1);

  EXPECT_EQ(under.requests, std::vector<text>{});
  EXPECT_GE(under.walks, 2);
  ASSERT_EQ(desktop.starts().size(), 1u);
  EXPECT_EQ(desktop.starts()[0].command_line, "no-such-player-anywhere /play x.mp3");
  EXPECT_EQ(desktop.starts()[0].show_mode, 6);
  EXPECT_EQ(desktop.starts()[0].program_file, "");
  EXPECT_EQ(desktop.foreground_requests(), std::vector<window_handle>{0});
  ASSERT_EQ(desktop.close_requests().size(), 1u);
  EXPECT_EQ(desktop.close_requests()[0].window, 200u);
  EXPECT_EQ(desktop.close_requests()[0].title, "1. Song - Winamp");
  EXPECT_EQ(desktop.end_requests(), 1);
  ASSERT_EQ(desktop.sounds().size(), 1u);
  EXPECT_EQ(desktop.sounds()[0].name, "x.wav");
  EXPECT_EQ(desktop.sounds()[0].found.file, "") << "no such file";
}

// The dry desktop asks the program search in use, with the start's command line and the
// sound's name; the stop of the sound (the empty name) asks nothing.
TEST(DryDesktop, StartsAndSoundsAreResolvedByTheSearchInUse) {
  fake_desktop under;
  dry_desktop desktop(under);
  fake_program_search search;
  scoped_install use(program_search_seam, search);
  search.program_file = "/opt/player/winamp";
  search.sound = sound_search{"aplay", "/usr/bin/aplay", true, "/jobs/x.wav", false};

  desktop.start_program("winamp \"song.mp3\"", 6);
  desktop.play_sound("x.wav", 1);
  desktop.play_sound("", 1);

  EXPECT_EQ(search.programs_asked, std::vector<text>{"winamp \"song.mp3\""});
  EXPECT_EQ(search.sounds_asked, std::vector<text>{"x.wav"});
  ASSERT_EQ(desktop.starts().size(), 1u);
  EXPECT_EQ(desktop.starts()[0].program_file, "/opt/player/winamp");
  ASSERT_EQ(desktop.sounds().size(), 2u);
  EXPECT_EQ(desktop.sounds()[0].found.file, "/jobs/x.wav");
  EXPECT_EQ(desktop.sounds()[1].found.file, "");
  EXPECT_EQ(under.requests, std::vector<text>{});
}

// The start is resolved as the system's own start resolves it: a program file of the folder
// (Linux: the PATH, here the folder; Windows: the current folder) is found, in any case of
// the name on Windows, and with ".exe" added.
TEST(ProgramSearch, TheFileTheSystemsStartWouldRun) {
  jobcheck_folder run;
  run.program("player");
  program_search_device& search = platform_program_search_device();
  const text found = search.program_file_for("player /play x.mp3");
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(found),
                                          std::filesystem::current_path() / "player") ||
              std::filesystem::equivalent(std::filesystem::path(found),
                                          std::filesystem::current_path() / "player.exe"))
      << found;
  EXPECT_EQ(search.program_file_for("absent-player /play x.mp3"), "");
  EXPECT_EQ(search.program_file_for(""), "");
  run.folder.write("plain.txt", "not a program");
  EXPECT_EQ(search.program_file_for("./plain.txt"), "") << "a file that cannot run";
}

// The console model: the size given, the row where the text ends, and a key wait answered at
// once.
TEST(DryConsole, AModelOfTheConsoleAndAKeyWaitAnsweredAtOnce) {
  dry_console console(40, 5);
  scoped_console_device use(console);
  fake_clock clock;
  scoped_install<clock_device> use_clock(clock_seam, clock);
  console_write(std::string(90, 'x'));
  console_newline();
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(console.rows_moved(), 3);
  for (int i = 0; i < 4; ++i) console_newline();
  EXPECT_EQ(cursor_row(), 5);  // the last row: the console scrolled
  EXPECT_EQ(console.rows_moved(), 7);
  EXPECT_EQ(console.key_waits(), 0);
  EXPECT_EQ(poll_key(), "");  // no key comes while the text is typed
  EXPECT_EQ(wait_key(), "\r");
  EXPECT_EQ(console.key_waits(), 1);
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{1});
}

TEST(DryPauses, PassesAreCountedAndTheClockMovesWithoutASleep) {
  fake_clock real({23, 59, 50, 0});
  scoped_install<clock_device> use_real(clock_seam, real);
  fake_delay loop;
  scoped_install<delay_device> use_loop(delay_seam, loop);
  fake_desktop windows;
  scoped_install<desktop_device> use_windows(desktop_seam, windows);
  {
    dry_run run(80, 25);
    delay_scale = 1.0f;
    busy_delay(100000);
    busy_delay(8);
    delay_scale = 0.0f;
    // No window holds the label: the wait runs its 20 s, across midnight, on the dry clock,
    // and gives up after as many pauses as a real wait makes, never one more than its bound.
    wait_for_player_window("Winamp");
    EXPECT_EQ(run.delay.passes(), 125010);
    EXPECT_EQ(run.delay.pauses(), 2);
    EXPECT_EQ(run.clock.slept_ms(), 20000);
  }
  EXPECT_EQ(loop.passes_run, 0);
  EXPECT_TRUE(real.sleeps.empty());
  // The dry run gives the devices back.
  EXPECT_EQ(&delay_seam.device(), &loop);
  EXPECT_EQ(&clock_seam.device(), &real);
}

}  // namespace
