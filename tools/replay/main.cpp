#include "replay_app.h"

int main(int argc, char** argv) {
  return ReplayMain(argc, argv);
}
