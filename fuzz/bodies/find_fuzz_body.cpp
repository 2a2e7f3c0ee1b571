#include "fuzz_targets.h"

FuzzBody FindFuzzBody(std::string_view Name) {
  static const struct {
    std::string_view Name;
    FuzzBody Body;
  } Targets[] = {
      {"pack_pass", FuzzPackPass},         {"unpack_pass", FuzzUnpackPass},
      {"settings_file", FuzzSettingsFile}, {"menu_input", FuzzMenuInput},
      {"round_trip", FuzzRoundTrip},       {"any_pgn", FuzzAnyPgn},
      {"annotation_tag", FuzzAnnotationTag}, {"clean_lines", FuzzCleanLines},
      {"strict_read", FuzzStrictRead},
      {"input_kind", FuzzInputKind},
      {"pack_stream", FuzzPackStream},
      {"any_pgn_round_trip", FuzzAnyPgnRoundTrip},
      {"compressed_input", FuzzCompressedInput},
      {"archive_index", FuzzArchiveIndex},
      {"archive_read", FuzzArchiveRead},
      {"query_condition", FuzzQueryCondition},
      {"public_reader", FuzzPublicReader},
  };
  for (const auto& T : Targets) {
    if (T.Name == Name) return T.Body;
  }
  return nullptr;
}
