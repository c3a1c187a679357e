#include "common/files/os_files.hpp"

#include "common/files/os_files_platform.hpp"

namespace {

// The platform's device: each request goes to the platform's own call.
class system_files final : public os_files_device {
 public:
  void start() override { os_files_start(); }
  os_open_result open_file(const text& name, os_access access, os_creation creation) override {
    return os_open_file(name, access, creation);
  }
  int32_t read_file(os_file file, char* buffer, int32_t size) override {
    return os_read_file(file, buffer, size);
  }
  int32_t write_file(os_file file, const char* bytes, int32_t size) override {
    return os_write_file(file, bytes, size);
  }
  void seek_to_start(os_file file) override { os_seek_to_start(file); }
  void seek_to_end(os_file file) override { os_seek_to_end(file); }
  void cut_file(os_file file) override { os_cut_file(file); }
  void close_file(os_file file) override { os_close_file(file); }
  os_file_attributes attributes_of(const text& name) override { return os_attributes_of(name); }
  int delete_file(const text& name) override { return os_delete_file(name); }
};

}  // namespace

os_files_device& platform_os_files_device() {
  static system_files device;
  return device;
}

seam<os_files_device> os_files_seam{platform_os_files_device};
