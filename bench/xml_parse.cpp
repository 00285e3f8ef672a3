// Parsing a multi-megabyte XML scene file with the engine's wide and narrow readers, against
// xmllint --noout of the same file.
#include "IReadFile.h"
#include "IXMLReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// About 8 MB of nested nodes with attributes, texts and comments, written once per run.
struct Document
{
    // Builds the document once. Whole node blocks are appended until the text reaches 8 MiB, and
    // then the root is closed. Each block carries the entity references &amp; and &lt;, a comment
    // and a text element, so the readers meet every kind of node and not only elements.
    Document()
    {
        // The process id in the name keeps two concurrent runs from writing to the same file.
        path = (std::filesystem::temp_directory_path() / ("anglecrest-xmlbench-" + std::to_string(getpid()) + ".xml"))
                   .string();
        std::string xml = "<?xml version=\"1.0\"?>\n<irr_scene>\n";
        // The size is checked only before a block is added, so the file ends over 8 MiB by less
        // than one block.
        for (int n = 0; xml.size() < 8u * 1024 * 1024; ++n)
        {
            const std::string id = std::to_string(n);
            xml += "\t<node type=\"mesh\">\n\t\t<attributes>\n"
                   "\t\t\t<string name=\"Name\" value=\"spot_" +
                   id +
                   " &amp; reeds\" />\n"
                   "\t\t\t<int name=\"Id\" value=\"" +
                   id +
                   "\" />\n"
                   "\t\t\t<vector3d name=\"Position\" value=\"" +
                   id +
                   ".500000, 2.250000, -7.125000\" />\n"
                   "\t\t\t<bool name=\"Visible\" value=\"true\" />\n"
                   "\t\t</attributes>\n\t\t<!-- node " +
                   id +
                   " -->\n"
                   "\t\t<userData>weed &lt; 3 m</userData>\n\t</node>\n";
        }
        xml += "</irr_scene>\n";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
        // This is the full written size, which both benchmarks use for their bytes-per-second
        // figure.
        bytes = xml.size();
    }
    ~Document() { std::filesystem::remove(path); }

    std::string path;
    size_t bytes = 0;
};

// A function-local static, so the file is written on the first call, before any timed loop starts,
// and removed by the destructor at program exit.
Document& document()
{
    static Document d;
    return d;
}

// Only the two specializations below are defined. They pick the wide or the UTF-8 factory, and any
// other reader type fails to link.
template <class Reader> Reader* createReader(irr::io::IReadFile* file);
template <> irr::io::IXMLReader* createReader(irr::io::IReadFile* file)
{
    return irr::io::createIXMLReader(file);
}
template <> irr::io::IXMLReaderUTF8* createReader(irr::io::IReadFile* file)
{
    return irr::io::createIXMLReaderUTF8(file);
}

template <class Reader> void BM_EngineParse(benchmark::State& state)
{
    Document& d = document();
    for (auto _ : state)
    {
        // Each iteration opens the file and builds a fresh reader, so the time includes opening
        // and reader setup as well as parsing.
        irr::io::IReadFile* file = irr::io::createReadFile(d.path.c_str());
        Reader* reader = createReader<Reader>(file);
        file->drop();
        size_t nodes = 0;
        // Every node the reader reports is counted. Its attribute count is passed to DoNotOptimize
        // so that the attributes are really looked at.
        while (reader->read())
        {
            ++nodes;
            benchmark::DoNotOptimize(reader->getAttributeCount());
        }
        reader->drop();
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
}
// Real time is used for all three benchmarks because xmllint works in a child process, whose CPU
// time this process's clock would not include.
BENCHMARK_TEMPLATE(BM_EngineParse, irr::io::IXMLReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_EngineParse, irr::io::IXMLReaderUTF8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Xmllint(benchmark::State& state)
{
    Document& d = document();
    const std::string command = "xmllint --noout '" + d.path + "'";
    for (auto _ : state)
    {
        // Each run pays for a shell and a process start. A nonzero status, from a missing tool or
        // a parse error, aborts the whole run instead of timing a failure.
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
}
BENCHMARK(BM_Xmllint)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
