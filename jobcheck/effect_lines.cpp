// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/effect_lines.hpp"

#include "common/text/number.hpp"

// Turns the file records of a dry run into report lines and into the reason a result file was not
// written. file_fate_lines picks one wording per file from whether it changed, existed before and
// exists afterwards, and adds its refusals in the order they were recorded.
text refusal_text(const file_refusal& refusal) {
  return refusal.request + " refused with " +
         file_error_words(refusal.error, refusal.system_reason);
}

namespace {

text refusals_text(const file_fate& fate) {
  text all;
  for (const file_refusal& refusal : fate.refusals) {
    if (!all.empty()) all += "; ";
    all += refusal_text(refusal);
  }
  return all;
}

}  // namespace

void file_fate_lines(report& out, const file_fate& fate) {
  const text name = "afterwards: " + shown_name(fate.name);
  // With no change done, only refusals are worth a line; a file without either is passed over.
  if (!fate.changed) {
    if (fate.refusals.empty()) return;
    out.line(name + (fate.existed ? " is left as it was: " : " is not made: ") +
             refusals_text(fate));
    return;
  }
  if (!fate.exists_after) {
    // A file the run both made and deleted was absent before and after, so it gets no line.
    if (fate.existed) out.line(name + " is deleted");
    return;
  }
  text_lines(out, name + (fate.existed ? " is replaced, holding" : " is made, holding"),
             fate.after);
  if (!fate.refusals.empty()) out.line("  refused on the way: " + refusals_text(fate));
}

void file_fate_lines(report& out, const std::vector<file_fate>& fates) {
  for (const file_fate& fate : fates) file_fate_lines(out, fate);
}

bool file_is_written(const file_fate* fate) {
  return fate != nullptr && fate->changed && fate->exists_after;
}

text unwritten_why(const text& holding, const text& name, const file_fate* fate, int error,
                   int reason) {
  text why = holding + " could not be written to " + name;
  // A recorded refusal wins over the passed error, which counts only when nonzero; with neither,
  // the sentence ends at the name.
  if (fate != nullptr && !fate->refusals.empty()) {
    why += ": " + refusal_text(fate->refusals.front());
  } else if (error != 0) {
    why += ": " + file_error_words(error, reason);
  }
  return why;
}
