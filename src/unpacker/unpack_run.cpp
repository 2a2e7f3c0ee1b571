#include "unpacker/unpack_run.h"

#include <cstring>
#include <memory>
#include <string>

#include "driver/error_screens.h"
#include "platform/console_window.h"
#include "platform/replacement_file.h"
#include "textutil/printable_text.h"
#include "codec/build_decode_tables.h"
#include "codec/decode_move_line.h"
#include "codec/decode_regular_move_text.h"
#include "codec/decode_regular_tag_section.h"
#include "codec/decode_tag_line.h"
#include "unpacker/load_packed_file.h"
#include "codec/regular_decode_rec.h"
#include "codec/unpack_buf_size.h"

namespace {

constexpr char WriteFailedMsg[] = "unexpected i/o error: 341";

// A PGN output that cannot be written ends the pass: it is never reported as created, and
// the end of the program removes its temporary file.
void CheckWrite(bool Ok) {
  if (Ok) return;
  IoResult();
  FatalError(WriteFailedMsg);
}

void WriteText(TextFile& F, const char* Text) {
  CheckWrite(WriteBytes(F, Text, std::strlen(Text)));
  CheckWrite(WriteLineEnd(F));
}

// The same for a text of Len characters in a buffer with room for two more: one write.
void WriteTextAndLineEnd(TextFile& F, char* Text, uint32_t Len) {
  Text[Len] = '\r';
  Text[Len + 1] = '\n';
  CheckWrite(WriteBytes(F, Text, Len + 2));
}

// Every line the packer can write must decode and renumber in place, so the pass widens both
// work buffers once, before anything is loaded into them.
void SizeWorkBuffers(WorkRec& Work) {
  const uint32_t Size = UnpackBufSize();
  if (Work.BufSize >= Size && Work.GameBuf && Work.OutBuf) return;
  Work.GameBuf.reset(new char[Size]());  // zero-filled: the decoders read whole words
  Work.OutBuf.reset(new char[Size]());
  Work.BufSize = Size;
}

// Writes games 1 to GameCount as PGN into the open output, one dot every 50 games; stops at
// a damaged game, before any of its text is written, and gives its damage (empty when every
// game was written).
std::string_view WriteGames(WorkRec& Work) {
  TextFile& F = Work.OutFile;
  CheckWrite(WriteLineEnd(F));
  // Regular games, nearly all, are decoded in one pass each for their tags and their moves;
  // the others take the two steps.
  const auto Regular = std::make_unique<RegularDecodeRec>();
  PrepareRegularDecoding(Work, *Regular);
  for (int G = 1; G <= Work.GameCount; ++G) {
    if (const uint32_t Len = DecodeRegularTagSection(Work, G, *Regular)) {
      WriteTextAndLineEnd(F, Work.OutBuf.get(), Len);
    } else {
      DecodeTagLine(Work, G);
      if (const std::string_view Damage = RestoreTagLines(Work); !Damage.empty()) return Damage;
      WriteText(F, Work.GameBuf.get());
    }
    if (const uint32_t Len = DecodeRegularMoveText(Work, G, *Regular)) {
      WriteTextAndLineEnd(F, Work.OutBuf.get(), Len);
    } else {
      DecodeMoveLine(Work, G);
      RenumberMoves(Work);
      // A game stored without move text gets none, not even its empty line.
      if (Work.OutBuf[0] != 0) WriteText(F, Work.OutBuf.get());
    }
    if (G % 50 == 0) {
      ConsoleWrite(".");
      ConsoleFlush();
    }
  }
  return {};
}

}  // namespace

// A damaged packed file still gives the whole games before the damage: they are written and
// put in place, and then the run ends on the damage. A file that is no packed file at all
// leaves an existing output as it was.
void UnpackRun(WorkRec& Work, RunRec& Run) {
  SizeWorkBuffers(Work);
  if (!OpenForReading(Work.InFile, Run.PackedInput.View())) CheckIo(947);
  const LoadOutcome Load = LoadPackedFile(Work, Work.InFile);
  if (!Load.PastVersionLine) FatalError(Load.Damage);
  Work.TagDecodeTable.reset(new TagEntry[DecodeTableRows]);
  Work.MoveDecodeTable.reset(new MoveEntry[DecodeTableRows]);
  BuildDecodeTables(Work);

  const std::string_view Output = Run.PgnOutput.View();
  const std::string Temp = OpenReplacement(Work.OutFile, Output);
  CheckWrite(!Temp.empty());
  const std::string_view GameDamage = WriteGames(Work);
  CheckWrite(FinishReplacement(Work.OutFile, Temp, Output, true));
  IoResult();
  Work.MoveDecodeTable.reset();
  Work.TagDecodeTable.reset();
  if (!Load.Damage.empty() || !GameDamage.empty())
    FatalError(GameDamage.empty() ? std::string_view(Load.Damage) : GameDamage);

  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" File " + PrintableText(Run.PgnOutput) + " created with " +
               std::to_string(Work.GameCount) + " games");
  ConsoleEndLine();
}
