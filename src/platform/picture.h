#pragma once
// g's picture: the window read back as it is on the screen and written as
// a PNG by libpng, with the look in a text chunk; and the reading of that
// chunk for --look. The encoding and the disk run on a thread of their own,
// so that a picture costs a frame only its read-back.
#include <string>

#include "settings/look.h"

// g's taker (app/commands), at a frame's end before the swap: the picture
// in the user's pictures folder, the message line saying where, or why not.
bool takePictureForKey(const Look& look, char* message, int size);

// The look line a picture of Orvel's holds. False with the reason for a
// file that is not a PNG, is damaged, or holds no look.
bool readPictureLook(const std::string& path, std::string& line, std::string& reason);

// Waits for the pictures still being written (at the end of the run).
void finishPictures();
