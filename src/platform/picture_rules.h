#pragma once
// Where g's pictures go and what they are called: pure, for picture.cpp.
#include <ctime>
#include <string>

// The pictures folder: XDG_PICTURES_DIR as user-dirs.dirs sets it
// (userDirsText, the file's text, "" when there is none), "$HOME/" at its
// start standing for home; else HOME/Pictures. A value that is neither
// absolute nor under $HOME is not used, as the user-dirs rules say.
std::string picturesFolder(const std::string& userDirsText, const std::string& home);

// "orvel-YYYYMMDD-HHMMSS.png" for the local time t; from the second try on
// "-2", "-3" before ".png", so that no picture is written over.
std::string pictureName(const std::tm& t, int attempt);

// True when the bytes begin as every PNG file does.
bool startsAsPng(const std::string& bytes);

// The keyword of the text chunk that holds a picture's look.
constexpr const char* kPictureLookKey = "Orvel look";
