// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Everything the readers take from gemmi beyond its documented interface: the CIF grammar
// and its actions, the document's item list, the mmCIF helix and sheet tables' readers, the
// PDB reader's column readers, and what its header reader takes. These can change between
// gemmi's releases without notice, so the build takes only the releases they were tried with;
// a new release is tried by the readers' tests and fuzz targets, then added here.

#include <gemmi/cif.hpp>
#include <gemmi/mmcif.hpp>
#include <gemmi/pdb.hpp>
#include <gemmi/version.hpp>

#include <QByteArray>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

static_assert(std::string_view(GEMMI_VERSION) == "0.5.7",
              "the molecule readers were tried with gemmi 0.5.7 (Debian 12) alone");

// A CIF document whose values of one loop go to a table as the parser meets them. The table
// says at the first value of each loop of the first block whether it takes the loop
// (take(loop), the loop's tags read); the values of the loop it takes go to value(text, line) and
// are not kept, and finish() comes when that loop ends, each row complete (rowComplete()).
template <typename Table>
struct StreamedCifDocument : gemmi::cif::Document {
  explicit StreamedCifDocument(Table& t) : table(t) {}
  Table& table;
  bool streaming = false, streamed = false;
};

template <typename Rule>
struct CifStreamingAction : gemmi::cif::Action<Rule> {};

template <>
struct CifStreamingAction<gemmi::cif::rules::loop_value> {
  template <typename Input, typename Table>
  static void apply(const Input& in, StreamedCifDocument<Table>& d) {
    gemmi::cif::Loop& loop = d.items_->back().loop;
    if (!d.streaming && !d.streamed && loop.values.empty() && d.blocks.size() == 1)
      d.streaming = d.table.take(loop);
    if (d.streaming)
      d.table.value(std::string_view(in.begin(), in.size()), int(in.iterator().line));
    else
      loop.values.emplace_back(in.string());
  }
};

template <>
struct CifStreamingAction<gemmi::cif::rules::loop> {
  template <typename Input, typename Table>
  static void apply(const Input& in, StreamedCifDocument<Table>& d) {
    if (!d.streaming) {
      gemmi::cif::Action<gemmi::cif::rules::loop>::apply(in, static_cast<gemmi::cif::Document&>(d));
      return;
    }
    if (!d.table.rowComplete())
      throw tao::pegtl::parse_error("Wrong number of values in the loop", in);
    d.table.finish();
    d.streaming = false;
    d.streamed = true;
  }
};

// Parses a CIF file held in memory (`name` for its messages) as gemmi's own reader does, but
// for the loop that `table` takes (see StreamedCifDocument). gemmi's exceptions pass through; the
// values the document keeps point into nothing of `data`.
template <typename Table>
gemmi::cif::Document readCifStreamed(const char* data, std::size_t size, const std::string& name,
                                     Table& table) {
  StreamedCifDocument<Table> d(table);
  d.source = name;
  {
    tao::pegtl::memory_input<> in(data, size, name);
    tao::pegtl::parse<gemmi::cif::rules::file, CifStreamingAction, gemmi::cif::Errors>(in, d);
  }
  gemmi::cif::check_for_missing_values(d);
  gemmi::cif::check_for_duplicates(d);
  return static_cast<gemmi::cif::Document&&>(d);
}

// The helices of mmCIF's _struct_conf table and the strands of its _struct_sheet_range, as
// gemmi's structure reader takes them; both throw on a number that does not parse.
inline std::vector<gemmi::Helix> mmcifHelices(gemmi::cif::Block& block) {
  return gemmi::impl::read_helices(block);
}
inline std::vector<gemmi::Sheet> mmcifSheets(gemmi::cif::Block& block) {
  return gemmi::impl::read_sheets(block);
}

// The columns of PDB atom records as gemmi reads them: the serial number (hybrid-36 past
// 99999) from columns 7 to 11, and the residue number (hybrid-36 past 9999) and insertion
// code from columns 23 to 27. `columns` points at the first of them; the line holds at least
// 27 characters.
inline int pdbSerial(const char* columns) { return gemmi::pdb_impl::read_serial(columns); }
inline gemmi::SeqId pdbSeqId(const char* columns) { return gemmi::pdb_impl::read_seq_id(columns); }

// gemmi knows a record by its first four letters in any letter case.
inline bool isPdbRecord(const char* line, int len, const char (&type)[5]) {
  if (len < 4) return false;
  for (int c = 0; c < 4; ++c)
    if (std::toupper(static_cast<unsigned char>(line[c])) != type[c]) return false;
  return true;
}

// Adds a line that is not an atom record to what gemmi's PDB reader is given for the header
// (cell, helices, strands), leaving out the records that its 0.5.7 refuses or overflows on
// where the viewer does not need them (DBREF with its ten-column numbers, ANISOU away from its
// atom) and CONECT, which the viewer reads itself.
inline void addPdbHeaderRecord(QByteArray& header, const char* line, int len) {
  if (isPdbRecord(line, len, "DBRE") || isPdbRecord(line, len, "ANIS") ||
      isPdbRecord(line, len, "CONE"))
    return;
  header.append(line, len);
  // gemmi takes five columns from the 74th of SSBOND and LINK records for a distance, even
  // past the end of a shorter line.
  if ((isPdbRecord(line, len, "SSBO") || isPdbRecord(line, len, "LINK")) && len < 80)
    header.append(80 - len, ' ');
  header.append('\n');
}

}  // namespace vorlix
