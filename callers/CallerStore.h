#pragma once

// The caller store: the file CNOTE.MDB at CallerDbPath, opened on demand and kept open for the type-ahead
// lookup, and the add-or-update of the caller named on a phone message that has just been sent. Every
// failure ends in a message box; none stops the program.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace callnote::callers {

// Where CheckDataAccessFiles looks for the engine's two files: the QSQLITE driver plug-in along Qt's
// plug-in folders and the SQLite library along the system's library search.
struct DataAccessSearch {
    QStringList pluginDirectories;  // folders holding "sqldrivers/"
    QStringList libraryDirectories; // LD_LIBRARY_PATH, then /etc/ld.so.conf, then the built-in folders
};
DataAccessSearch SystemDataAccessSearch();
// Test seam: search these folders instead of the system's; nullopt goes back to the system's.
void SetDataAccessSearch(std::optional<DataAccessSearch> search);

// True when every file the engine needs is present; one box per missing file.
bool CheckDataAccessFiles();

// Opens the store at CallerDbPath, offering to create a missing file. Sets CallerStoreOpen; declining or
// a failed creation sets DataEnabled to 0 in memory only.
void OpenCallerStore();
// Creates an empty store at CallerDbPath and leaves it closed.
bool CreateCallerStore();
// Closes the store if it is open; never shows anything. ExitProgram runs this.
void CloseCallerStore();

// Start a new row, or an edit of the row last found, asking Retry/Cancel while the engine refuses.
bool BeginAddCaller();
bool BeginEditCaller();

// After a phone message has been sent: adds the caller, or updates company and phone of the stored
// caller of that name (whose letter case is kept). The three values are the boxes' whole texts.
void SaveCaller(const QString& callerName, const QString& company, const QString& phone);

// One stored caller, a null company or phone read as empty text.
struct CallerRow {
    QString name;
    QString company;
    QString phone;
};

// The first stored caller whose name sorts at or after `text`, letter case ignored. Empty when there is
// none; `error` is set (and nothing found) when the engine fails or the store is closed.
std::optional<CallerRow> SeekCallerAtOrAfter(const QString& text, QString* error);

// The stored callers whose phone number has exactly these digits (number recognition); none while the
// store is closed.
std::vector<CallerRow> CallersWithPhone(const QString& digits);

} // namespace callnote::callers
