/*
 * Lets opens for reading and reads through to the device below, while the other requests here add
 * to one counter and come back without being passed on.
 */
#include "jobcheck/read_only_files.hpp"

#include "common/files/errors.hpp"

os_open_result read_only_files::open_file(const text& name, os_access access,
                                          os_creation creation) {
  // Both must hold, as a read access with a creating mode could still make a file.
  if (access != os_access::read || creation != os_creation::existing_only) {
    ++refused_;
    return {no_os_file, error_access};
  }
  return under_.open_file(name, access, creation);
}

int32_t read_only_files::read_file(os_file file, char* buffer, int32_t size) {
  return under_.read_file(file, buffer, size);
}

int32_t read_only_files::write_file(os_file, const char*, int32_t) {
  ++refused_;
  return os_transfer_failed;
}

void read_only_files::cut_file(os_file) { ++refused_; }

int read_only_files::delete_file(const text&) {
  ++refused_;
  return error_access;
}
