/*
 * Runs GameMain and returns its result as exit status.
 */
#include "shell/game.h"

int main(int, char**) { return GameMain(); }
