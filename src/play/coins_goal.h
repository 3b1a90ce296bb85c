#pragma once

void UpdateCoinsAndGoal();
