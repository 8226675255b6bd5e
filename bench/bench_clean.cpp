// Cleaning content HTML: an article of many distinct tags that are not
// allowed beside a plain article of the same size (allowed tags only), run
// interleaved. The ratio stays near 1 while the cleaning is linear in the
// number of distinct tags.
//
//   bench_clean [repetitions] [kilobytes]

#include "utils/TextUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString article(qsizetype size, bool distinctTags)
{
    QString text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i) {
        if (distinctTags)
            text += QStringLiteral("<x%1 class=\"c\">word word</x%1> ").arg(i);
        else
            text += QStringLiteral("<b class=\"c\">word word word</b> ");
    }
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeOnce(const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    const QString out = TextUtil::processContent(text);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (out.isEmpty())
        std::printf("empty result\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const qsizetype size = (argc > 2 ? std::max(1, atoi(argv[2])) : 400) * 1024;
    const QString distinct = article(size, true);
    const QString plain = article(size, false);
    std::vector<double> ours, base;
    for (int i = 0; i < repetitions; ++i) {
        ours.push_back(timeOnce(distinct));
        base.push_back(timeOnce(plain));
    }
    std::printf("clean-distinct-tags %lld KB: %.2f ms vs plain %.2f ms ratio %.2f\n",
                static_cast<long long>(size / 1024), median(ours), median(base),
                median(ours) / median(base));
    return 0;
}
