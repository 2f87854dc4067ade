#pragma once

namespace host {

// Makes every SQLite connection the process opens from now on a host session: the host's
// functions and procedures (company, user, role, messages, formatting, accounting
// inconsistencies) and the session's private tables. Safe to call more than once.
void registerHostFunctions();

} // namespace host
