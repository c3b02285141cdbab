#pragma once

// Small ELF files made in memory, for tests of the section search: the file header, each
// section's bytes, the section name table and the section header table, in that order.

#include <elf.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace zelk::test {

struct SectionToWrite {
    std::string name;
    std::string bytes;
    unsigned type = SHT_PROGBITS;
};

// Where the parts of an image lie, for tests that damage them.
struct ElfLayout {
    std::size_t sectionTable = 0;      // offset of the section header table
    std::size_t entrySize = 0;         // bytes of one section header
    std::vector<std::size_t> contents; // offset of each given section's bytes
};

template <typename Header, typename SectionHeader>
std::string MakeElfImage(const std::vector<SectionToWrite>& sections, unsigned char elfClass,
                         ElfLayout* layout = nullptr) {
    std::string image(sizeof(Header), '\0');
    ElfLayout placed;
    std::vector<SectionHeader> headers(1); // section 0 is empty
    std::string names(1, '\0');
    for (const SectionToWrite& wanted : sections) {
        SectionHeader header{};
        header.sh_name = static_cast<decltype(header.sh_name)>(names.size());
        header.sh_type = wanted.type;
        header.sh_offset = static_cast<decltype(header.sh_offset)>(image.size());
        header.sh_size = static_cast<decltype(header.sh_size)>(wanted.bytes.size());
        placed.contents.push_back(image.size());
        names += wanted.name + '\0';
        if (wanted.type != SHT_NOBITS)
            image += wanted.bytes;
        headers.push_back(header);
    }
    SectionHeader nameTable{};
    nameTable.sh_name = static_cast<decltype(nameTable.sh_name)>(names.size());
    names += std::string(".shstrtab") + '\0';
    nameTable.sh_type = SHT_STRTAB;
    nameTable.sh_offset = static_cast<decltype(nameTable.sh_offset)>(image.size());
    nameTable.sh_size = static_cast<decltype(nameTable.sh_size)>(names.size());
    image += names;
    headers.push_back(nameTable);
    image.resize((image.size() + 7) & ~std::size_t{7}, '\0');

    Header header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Header);
    header.e_shoff = static_cast<decltype(header.e_shoff)>(image.size());
    header.e_shentsize = sizeof(SectionHeader);
    header.e_shnum = static_cast<decltype(header.e_shnum)>(headers.size());
    header.e_shstrndx = static_cast<decltype(header.e_shstrndx)>(headers.size() - 1);
    std::memcpy(image.data(), &header, sizeof header);
    placed.sectionTable = image.size();
    placed.entrySize = sizeof(SectionHeader);
    for (const SectionHeader& section : headers)
        image.append(reinterpret_cast<const char*>(&section), sizeof section);
    if (layout != nullptr)
        *layout = placed;
    return image;
}

inline std::string MakeElf64(const std::vector<SectionToWrite>& sections,
                             ElfLayout* layout = nullptr) {
    return MakeElfImage<Elf64_Ehdr, Elf64_Shdr>(sections, ELFCLASS64, layout);
}

inline std::string MakeElf32(const std::vector<SectionToWrite>& sections,
                             ElfLayout* layout = nullptr) {
    return MakeElfImage<Elf32_Ehdr, Elf32_Shdr>(sections, ELFCLASS32, layout);
}

} // namespace zelk::test
