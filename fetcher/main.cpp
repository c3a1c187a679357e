#include "common/program/program.hpp"
#include "fetcher/webfetch.hpp"

int main(int argc, char** argv) {
  return run_program(argc, argv, webfetch_main);
}
