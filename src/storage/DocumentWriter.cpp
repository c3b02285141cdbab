/*
 * Walks the sections of a document in order and hands each header and line to a pair of callbacks.
 * writeDocument passes callbacks that write to a durable file, appendDocumentLines ones that add
 * to a string list, so both forms follow the same traversal.
 */
#include "DocumentWriter.h"

#include "DurableFile.h"
#include "SectionList.h"

namespace zelk::storage {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Calls header(name) and line(text) for every line of the file form, and line("") for the
// empty line after each section.
template <class Header, class Line>
void visitDocument(const TSectionList& sections, Header&& header, Line&& line) {
    for (std::int32_t i = 0; i < sections.Count(); ++i) {
        const LineList& lines = sections.Lines(i);
        // An empty section gives neither header nor empty line, so its name is not kept in the
        // output.
        if (lines.empty())
            continue;
        header(sections.Name(i));
        lines.forEach(line);
        line(std::string_view());
    }
}

} // namespace

void writeDocument(const TSectionList& sections, const std::string& path, std::int32_t bufferSize) {
    zelk::platform::DurableFileWriter out(path, bufferSize);
    visitDocument(
        sections,
        [&out](std::string_view name) {
            out.Write("[");
            out.Write(name);
            out.Write("]\r\n");
        },
        [&out](std::string_view text) {
            out.Write(text);
            out.Write(kLineEnd);
        });
    // An exception from a write leaves the function before this call, so a half-written document
    // is not committed.
    out.Commit();
}

void appendDocumentLines(const TSectionList& sections, TStringList& target) {
    visitDocument(
        sections,
        [&target](std::string_view name) {
            std::string header;
            // Two more for the brackets: "Main" needs six characters.
            header.reserve(name.size() + 2);
            header.append("[").append(name).append("]");
            target.push_back(std::move(header));
        },
        [&target](std::string_view text) { target.emplace_back(text); });
}

} // namespace zelk::storage
