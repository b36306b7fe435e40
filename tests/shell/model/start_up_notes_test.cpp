/*
 * Tests StartUpNotesText, which turns StartUpProblems into text for the user. With no problem the
 * text is empty. A refused application name gives one sentence. Each folder problem gives a
 * paragraph naming the folder and the system's error message, with paragraphs parted by a blank
 * line.
 */
#include "shell/model/start_up_notes.h"

#include <gtest/gtest.h>

#include "platform/base/string_table.h"

TEST(StartUpNotes, OneParagraphPerProblemNamingTheFolderAndTheReason) {
  // The text is taken from the string table for the current UI language, so English is set before
  // comparing with English sentences.
  SetUiLanguage(UiLanguage::English);
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  StartUpProblems problems;
  problems.appName = L"Lumvia";
  problems.dataDir = L"/data/Lumvia";
  EXPECT_EQ(StartUpNotesText(problems), L"");

  problems.refusedAppName = L"Lab\xfffd";
  EXPECT_EQ(StartUpNotesText(problems),
            L"The application name 'Lab\xfffd' in system.ini cannot be a folder name; 'Lumvia' is used instead.");

  problems.refusedAppName.reset();
  // The same error is set for both problems, so both paragraphs carry the error code's message
  // text.
  problems.dataFolderError = full;
  problems.lockError = full;
  EXPECT_EQ(StartUpNotesText(problems),
            L"The data folder /data/Lumvia cannot be written (No space left on device): the settings and records "
            L"of this session will not be saved.\n\n"
            L"The single-instance lock cannot be created in /data/Lumvia (No space left on device); Lumvia runs "
            L"without it.");
  // Never the claim that another copy is running.
  EXPECT_EQ(StartUpNotesText(problems).find(L"already running"), std::wstring::npos);
}
