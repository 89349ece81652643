#pragma once
// What the keys steer beside the look, and the pause and the exit under
// way. None of it is a start option: every reset gives each member its
// initialiser, the frame-rate line excepted, which follows --fps.

struct Controls {
  int cameraMode = 0;             // 0 automatic, 1 manual (mouse)
  int optionIndex = 0;            // option shown by the o key (always 0)
  int imageIndex = 0;             // image shown by the i key, 0 to 9
  int fpsClockOn = 0;             // show the frames-per-second line
  float arrowX = 1.0f;            // reported by Left/Right only
  float f1f2Value = 1.0f;         // reported by F1/F2 only
  float f3f4Value = 1.0f;         // reported by F3/F4 only
  float f5f6Value = 1.0f;         // reported by F5/F6 only
  float f7f8Value = 1.0f;         // reported by F7/F8 only
  float lightRotateSpeed = 1.0f;  // reported by ( and ) only
  int paused = 0;                 // camera drifters stopped
  int exiting = 0;                // an exit fade is under way
  float exitStartTime = 0;        // start of the exit fade; meaningful only while exiting
};

// Written by the keys, the special keys and the panel; read by the frame,
// the camera and the panel.
extern Controls controls;
