// Control, menu command, timer and file-kind identifiers.
#pragma once

// Push buttons
#define IDC_PLAY 101
#define IDC_PAUSE 102
#define IDC_SKIP 103
#define IDC_STOP 104
#define IDC_EXIT 105
#define IDC_ADD 106
#define IDC_REMOVE 107
#define IDC_VOLUP 108
#define IDC_VOLDOWN 109
#define IDC_ADDALL 110

// List boxes
#define IDC_QUEUE 2
#define IDC_FILES 501

// Menu commands
#define IDM_PARAMETERS 201
#define IDM_VIDEO 202
#define IDM_MIDI 203
#define IDM_WAVE 204
#define IDM_CONTENTS 205
#define IDM_ABOUT 206

// Seeking keys
#define IDM_SEEK_BACK 211
#define IDM_SEEK_FORWARD 212
#define IDM_SEEK_START 213

// Timers of the main window
#define TIMER_PROGRESS 1
#define TIMER_TITLE 2

// File kinds (FileType)
#define FT_VIDEO 1
#define FT_MIDI 2
#define FT_WAVE 3

// Commands IDM_MEDIA_FIRST + MCC_PLAYPAUSE ... + MCC_VOLUME come from the
// desktop's media controls.
#define IDM_MEDIA_FIRST 0x7000
