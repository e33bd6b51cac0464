// Progress sink of the start-up work (table construction, book loading).
#pragma once

class TFortschrittsAnzeige {
 public:
  virtual ~TFortschrittsAnzeige() = default;
  // Advance to the next progress stage.
  virtual void NextStage() = 0;
  // Percentage 0..100 within the current stage.
  virtual void SetStagePercent(int prozent) = 0;
};
