// The file device jobcheck runs on: the platform's files, read only. An open for reading of an
// existing file goes through; every request that could create, write, empty or delete a file is
// refused (as the system refuses a write to a read-only file) and counted, so that no code
// path of the checks can change the folder, whatever it calls.
#pragma once

#include "common/files/os_files.hpp"

class read_only_files final : public os_files_device {
 public:
  explicit read_only_files(os_files_device& under) : under_(under) {}

  // The requests refused so far; 0 after a check that kept to reading.
  int refused() const { return refused_; }

  void start() override { under_.start(); }
  os_open_result open_file(const text& name, os_access access, os_creation creation) override;
  int32_t read_file(os_file file, char* buffer, int32_t size) override;
  int32_t write_file(os_file file, const char* bytes, int32_t size) override;
  void seek_to_start(os_file file) override { under_.seek_to_start(file); }
  void seek_to_end(os_file file) override { under_.seek_to_end(file); }
  void cut_file(os_file file) override;
  void close_file(os_file file) override { under_.close_file(file); }
  os_file_attributes attributes_of(const text& name) override { return under_.attributes_of(name); }
  int delete_file(const text& name) override;

 private:
  os_files_device& under_;
  int refused_ = 0;
};
