#pragma once

// Round number, lives and objective for as long as the start jingle plays.
void RunRoundIntro();
