// The pause menu a round opens with the Option key, and its save prompt.
#pragma once

// Called once per play frame after drawing, before the flip. Runs the pause menu in its own
// loop when Option is pressed and returns when it is left; "メニューに戻る" and "終了"
// leave a new scene code behind.
void CheckPause();
