#include "cli/Usage.h"

#include <string_view>

#include "cli/CommandVerbs.h"
#include "window/FormDefinition.h"

namespace vemra::cli {
namespace {

constexpr std::string_view kSynopsis =
    "Использование: vemra-cli [-C КАТАЛОГ] [--yes | --no] [--show] [--code-page КОДИРОВКА]\n"
    "                         КОМАНДА [АРГУМЕНТЫ]... [КОМАНДА [АРГУМЕНТЫ]...]...\n";

constexpr std::string_view kAbout =
    "Вычисление координат точек теодолитного хода без окна: команды программы Vemra_r\n"
    "выполняются по очереди, в указанном порядке, над файлами каталога (Obcat.txt,\n"
    "Thdat.txt, Thlst.txt, Vemra.txt; compute пишет и схему хода Vemra.svg, export —\n"
    "Vemra.csv и Vemra.dxf; system читает список листов Thsys.txt и пишет\n"
    "Thlst_sys.txt, Vemra_sys.txt, Vemra_sys.svg). Сообщения команд выводятся в\n"
    "стандартный поток ошибок, по одной строке.\n";

constexpr std::string_view kGeneralOptions =
    "Общие параметры (перед первой командой):\n"
    "  -C КАТАЛОГ             работать с файлами в КАТАЛОГЕ (по умолчанию текущий)\n"
    "  --yes                  отвечать «да» на вопросы (перезаписать файл?)\n"
    "  --no                   отвечать «нет» на вопросы\n"
    "                         без них вопрос задаётся в терминале; без терминала\n"
    "                         ответ «нет»: файл не перезаписывается без спроса\n"
    "  --show                 после каждой команды выводить изменённые ею панели\n"
    "                         (Memo1 каталог, Memo2 ведомость, Memo3 вычисления)\n"
    "  --code-page КОДИРОВКА  кодировка системы: в ней пишется отчёт для печати и\n"
    "                         читаются Obcat.txt и Thdat.txt, сохранённые не в UTF-8\n"
    "                         (упорядочение переводит их в UTF-8); имя iconv (CP1251,\n"
    "                         WINDOWS-1251) или номер кодовой страницы Windows (1251);\n"
    "                         по умолчанию кодировка системы\n"
    "  -h, --help             эта справка\n"
    "  --version              имя и версия программы\n";

constexpr std::string_view kNotes =
    "Числа вводятся с точкой (0.05) при любых региональных настройках, без\n"
    "разделителя тысяч. Параметр команды задаётся как --имя ЗНАЧЕНИЕ или\n"
    "--имя=ЗНАЧЕНИЕ до, между или после её аргументов; слово, начинающееся с «--»,\n"
    "всегда параметр. Не заданный параметр берёт значение, с которым открывается\n"
    "окно. Допуск или СКО — число больше нуля (часть СКО линии на километр может\n"
    "быть нулём), иначе это ошибка командной строки (код 64).\n"
    "\n"
    "Высоты: если в каталоге есть ведомость превышений Thprv.txt (одна сторона в\n"
    "строке: ОТКУДА КУДА h_прямое [h_обратное], в метрах), compute вычисляет и\n"
    "высоты новых точек: ведомость Thlst_vys.txt и H в Vemra.txt (без Thprv.txt\n"
    "H = 0.000). Тригонометрическое нивелирование: fh доп = 0.04 см x [S] / Sqrt(n),\n"
    "|h прям + h обр| не больше 0.04 м на 100 м стороны; техническое нивелирование:\n"
    "fh доп = 50 мм x Sqrt(L), L в км. В окне способ и допуски выбирает пункт\n"
    "«Высоты: способ и допуски…» одной строкой, например «Т 0.04 0.04 50 0.14»\n"
    "(Т или Н, три коэффициента и рефракция k). Невязка высот не в допуске —\n"
    "код 1; высоты, которые вычислить нельзя, — сообщение, H = 0.000, код 0.\n"
    "\n"
    "Пикеты: журнал Thpik.txt (слова через пробелы или табуляцию, # — заметка):\n"
    "  ST ИМЯ i                     станция и высота инструмента, м\n"
    "  BS ИМЯ Г М С                 ориентирование: отсчёт на известный пункт\n"
    "                               (первая строка BS — задняя станция; ещё по желанию)\n"
    "  ИМЯ Г М С  Г М С  S  v [КОД] пикет: отсчёт Hz, зенитное расстояние,\n"
    "                               расстояние, высота визирования, код до конца строки\n"
    "  ZENITH | VERTICAL            далее зенитные расстояния | углы наклона\n"
    "  SLOPE | HORIZONTAL           далее наклонные | горизонтальные расстояния\n"
    "detail вычисляет пикеты полярным способом от станций последних результатов\n"
    "(или --from) и каталога; import-raw пишет в Thpik.txt пикеты файла тахеометра.\n"
    "\n"
    "Код завершения:\n"
    "  0   все команды выполнены\n"
    "  1   вычисление выполнено, но невязка не в допуске; import-raw записал\n"
    "      ведомость с невыполненными допусками только из-за --force\n"
    "  2   команда отказалась работать (нет файла, нет пункта в каталоге, пустое поле,\n"
    "      повторное имя, ошибка в файле тахеометра, допуски без --force); следующие\n"
    "      команды не выполняются\n"
    "  3   ошибка выполнения (сообщение «Ошибка: ...»); следующие команды не выполняются\n"
    "  64  неверная командная строка\n"
    "\n"
    "Пример:\n"
    "  vemra-cli -C ~/work/object1 --yes compute --fabs 0.05 \\\n"
    "      report --verified-by \"А.Б. Иванов\" word-report\n";

constexpr std::size_t kOptionsInSynopsis = 3;
constexpr std::size_t kArgumentColumn = 21;

// "--fabs МЕТРЫ"; "--force" for a flag.
std::string OptionWithValue(const VerbArgument& option) {
    return option.flag ? std::string(option.name)
                       : std::string(option.name) + " " + std::string(option.valueName);
}

// "compute [--mb СЕКУНДЫ] [--fabs МЕТРЫ] [--frel N]"
std::string VerbSynopsis(const Verb& verb) {
    std::string synopsis(verb.name);
    for (const VerbArgument& argument : verb.positional) {
        synopsis += " " + std::string(argument.name);
    }
    // A long list of options would not fit a line: --help lists them.
    if (verb.options.size() > kOptionsInSynopsis) {
        return synopsis + " [ПАРАМЕТРЫ]";
    }
    for (const VerbArgument& option : verb.options) {
        synopsis += " [" + OptionWithValue(option) + "]";
    }
    return synopsis;
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    std::size_t characters = 0;
    for (char byte : text) {
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    padded.append(width > characters ? width - characters : 1, ' ');
    return padded;
}

}  // namespace

std::string UsageText() {
    std::string text(kSynopsis);
    text += "Команды:\n";
    for (const Verb& verb : Verbs()) {
        text += "  " + VerbSynopsis(verb) + "\n";
    }
    text += "Подробнее: vemra-cli --help\n";
    return text;
}

std::string VersionText() {
    return "vemra-cli (Vemra_r) " VEMRA_VERSION "\n";
}

std::string HelpText() {
    std::string text(kSynopsis);
    text += "\n";
    text += kAbout;
    text += "\n";
    text += kGeneralOptions;
    text += "\nКоманды:\n";
    for (const Verb& verb : Verbs()) {
        text += "  " + VerbSynopsis(verb) + "\n";
        text += "      " + std::string(verb.help) + "\n";
        for (const VerbArgument& argument : verb.positional) {
            text += "      " + Padded(argument.name, kArgumentColumn) + std::string(argument.help) +
                    "\n";
        }
        for (const VerbArgument& option : verb.options) {
            const std::string name = OptionWithValue(option);
            text += "      " + Padded(name, kArgumentColumn) + std::string(option.help) + "\n";
            const std::string_view fallback =
                option.windowOption.empty() ? FormControlOf(option.edit).text : option.fallback;
            text += "      " + std::string(kArgumentColumn, ' ') + "по умолчанию «" +
                    std::string(fallback) + "»\n";
        }
    }
    text += "\n";
    text += kNotes;
    return text;
}

}  // namespace vemra::cli
