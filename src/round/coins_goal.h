/*
 * Declares the coin and goal step that each play frame runs after the time alarm.
 */
#pragma once

void UpdateCoinsAndGoal();
