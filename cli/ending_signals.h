#pragma once

class QSqlDatabase;

namespace cli {

// Makes SIGINT, SIGTERM and SIGHUP end the program without leaving a temporary file behind:
// whatever the run is doing (a statement, a page, a database file being built), the handler
// removes the temporary files being written (platform::report::LiveTemporary), says on
// standard error that the run was interrupted, asks the server to cancel the statement of the
// connection given to cancelOnEnding (at most a few seconds), and ends the process with exit
// code 128 plus the signal's number (130, 143, 129). A signal ignored when the program started
// (nohup) stays ignored. An open transaction goes with the connection; a pending issue of the
// log is settled by the book's next issue.
void handleEndingSignals();

// The PostgreSQL connection whose running statement an ending signal cancels (a SQLite one,
// or an invalid one, cancels none): a statement left running would go on, and one that waited
// for a lock would still be carried out, after the program ended.
void cancelOnEnding(const QSqlDatabase& connection);

} // namespace cli
