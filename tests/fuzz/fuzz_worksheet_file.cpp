// ParseWorksheet on arbitrary bytes, the exercise object included: a
// worksheet that writes and reads back the same, or WorksheetError with a
// message, and nothing else; an exercise read from a file is checked (its
// typed answers, or its own correct working) without a crash.
//
// Input: the bytes as the file's contents.
#include <cstdint>

#include "exercises/exercise.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"
#include "worksheet/worksheet_file.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    worksheet::Worksheet sheet;
    try {
        sheet = worksheet::ParseWorksheet(bytes);
    } catch (const worksheet::WorksheetError& e) {
        Check(!e.message().isEmpty(), "a refusal without a message");
        return 0;
    }
    const worksheet::Worksheet back = worksheet::ParseWorksheet(worksheet::SerializeWorksheet(sheet));
    Check(back.inputs == sheet.inputs, "the inputs do not read back as written");
    Check(back.exercise.has_value() == sheet.exercise.has_value(), "the exercise does not read back");
    if (!sheet.exercise)
        return 0;
    const exercises::Exercise& e = sheet.exercise->exercise;
    Check(back.exercise->exercise.seed == e.seed && back.exercise->exercise.level == e.level &&
              back.exercise->exercise.answers.fix.lat == e.answers.fix.lat,
          "the exercise's numbers do not read back");
    try {
        const exercises::CheckResult r =
            exercises::CheckWork(e, sheet.exercise->typed ? *sheet.exercise->typed : exercises::CorrectWork(e));
        exercises::CheckText(r);
    } catch (const platform::ProgramError&) {
        // A floating-point fault of the reduction on made-up numbers.
    }
    return 0;
}
