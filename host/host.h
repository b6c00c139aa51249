// What the engine needs from a user interface. Each front end (GUI, CLI) implements Host once and
// installs it with SetHost before it calls the engine. Every call may come from any thread; the
// boxes and questions block their caller until the user has answered.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/error_numbers.h"

enum class MessageIcon { Error, Warning, Information, Question };

// The rows of a choice: freedb matches (Title, Artist, Category, CDDB ID) or MusicBrainz releases
// (Artist, Title, Year, Country, Label).
enum class RowChoice { FreedbMatches, MusicBrainzReleases };

class Host {
 public:
  virtual ~Host() = default;
  // A modal message box; returns when the user has closed it.
  virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& question) = 0;
  // The status bar text.
  virtual void SetStatusText(const std::string& text) = 0;
  // Refreshes the album bar and the status text from the track table's selection.
  virtual void UpdateSelectionInfo() = 0;
  // Runs fn on the user-interface thread (the thread that owns the track table) and returns once
  // it has run. Called on that thread itself it runs fn at once.
  virtual void RunOnUiThread(const std::function<void()>& fn) = 0;
  // Lets the user pick one of several rows (the matches dialog); returns the index of the chosen
  // row, or -1 when the user cancelled. kind says what the rows are and so which columns their
  // tab-separated cells fill.
  virtual int ChooseRow(RowChoice kind, const std::string& title, const std::vector<std::string>& rows,
                        int preselected) = 0;
};

// The installed host; a silent host that answers No and cancels until a front end installs one.
Host& GetHost();
void SetHost(Host* host);

// The error box: the text of error number 1..23 (ErrorNumber) (from the active language when there is one),
// titled "Error". Callable from any thread; returns 1 once the box was closed.
int ShowError(int number);
// The same box with what the engine knows of the cause after the text, on one line
// ("<text>: <path>: <reason>"); an empty detail shows the text alone.
int ShowErrorDetail(int number, const std::string& detail);
// The pass-through error box for a system error code (errno): its text and the code, titled
// "Brindleworth SCSI Pass Through Error". Callable from any thread.
void ShowPassThroughError(int code);
// The text of error number 1..23 (the active language's, else English); empty for any other
// number.
std::string ErrorText(int number);
