#include "app/launch.h"

int main(int argc, char** argv) {
  return ZelvaneMain(argc, argv);
}
