#pragma once
// What one unpack worker owns: the decoders' buffers and the two-step decode tables. A fresh
// record is ready: the unpack pass sizes the buffers and builds the tables when it needs them.
#include "core/codec/decode_buf_rec.h"
#include "core/codec/decode_tables_rec.h"
#include "core/codec/work_rec_alignment.h"

struct alignas(WorkRecAlignment) UnpackWorkRec {
  DecodeBufRec Buf;
  DecodeTablesRec Tables;
};
