#pragma once

// Makes the pictures compiled into the program (zelk.qrc, under ":/pictures") available.
// Every unit that loads one calls this first.
void RegisterProgramPictures();
