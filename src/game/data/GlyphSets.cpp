#include "GlyphSets.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace GameData
{
namespace
{
// Each set is printable ASCII, whole blocks of the language's own script, the characters its texts
// need (every character of the language's string pack beyond those blocks; for a gold set, those
// of the texts drawn in the gold font), then the next code points from a starting point, in order,
// until the set has its size.
struct Recipe
{
    int count;
    std::vector<std::pair<unsigned short, unsigned short>> blocks;
    std::u16string needed;
    unsigned short fillFrom;
};

const Recipe& RecipeOf(EGlyphSet set)
{
    static const Recipe recipes[kGlyphSetCount] = {
        // Hiragana, katakana and the long-vowel mark, the texts' ideographs and full-width punctuation,
        // then ideographs from the start of their block.
        {792,
         {{0x3041, 0x3093}, {0x30A1, 0x30F6}, {0x30FC, 0x30FC}},
         u"、。「」一万上下世中事人今以会伝位体何使側備優元先光入全公具写冷出分切初別到制前力助効勇勝北匹南博"
         u"印去反収取受口古台右合名向味品回図国地堤報場塩境壁士変夕外多夜大太好始完実家対小少屋岩岬岸川州左"
         u"巨差巻市帯広底度式引張弱強待後心必情意成戦所手投持指探数新方日早時暗曲最有朝期木本村来果枝桟森検楽"
         u"標横橋次止歯気水江池沈沖没河沼況波注泳洋流浅海消深港湖湿準滝漁灯灰熱物状狩王環生用由界番目真着矢"
         u"知石砂研祭種究空糸紋級細終結網緑績群翻肉育自船色英草藻虫行要見角解言計記訳語説負買賞質赤走路身車"
         u"軽近追逃速連週進遊道達遠部重金釣銀録鑑長開間防限除集青面韓音項頼願類飛食高魚！？",
         0x4E00},
        // The Hangul syllables of the texts, then the syllables from the start of their block.
        {715,
         {},
         u"가간갈감갑강같개거걸겁것게겠겨결경계고곡곳곶과교구국굵굽그근글금급기긴길깊까깨꾀꾸꾼끄끊끌끝끼나"
         u"낚난날낡남났내낸냄냐냥너널넓넘넣네녁노높놓누눈눌뉴느는늘늙능늦늪늬니다닥단닫달당닿대더던덩데도독돈"
         u"돌돔동돼됐되된될됨두둘뒤드득든들등디딥따때떠떤떼뛰뜻라락란람랑래랜러럽레려력렸령로록롭루룹류르른"
         u"를름리린릴림립마만많말맑맛망맞매맵머먹먼멀멈멋멍메며면멸명몇모목몸못무물뭇뮤미민밍밑바박밖반받밤"
         u"방배버번벌범베벼별보본볼봐부북분불브비빙빛빠빨빼사산살삼상새색서석선설성세센셔션소속손송수순숨숫"
         u"숭숲쉬쉽스습승시식신실심싯싸쓰쓸씁씨씬아악안않알앗았앞애앨야얌얕어언얻얼엄업없엇었에엔여역연열염였"
         u"영옆예옐오온올옵와왔왕외왼요용우운울움웅워원월웜위윈유육으은을음의이인일임입있잉잎자작잔잘잠잡장잿"
         u"저적전점정제져졌조존종좋좌주줄중지진질짐집짝째쪽쫓차착찬참찾챔처천철첫청체쳐쳤초총최추츠치침카캐"
         u"커켜코쿠크큰클키타탁탈탐탑태터테텍텐텨토톤톱투퉁튜트특튼틀티팀팁팅파팻팽퍼페포폭폰표푸푼풀품풍프플"
         u"피필하한할합항해했행향험헤혀호홍화확환황회효훈훔휘흐흔흙히힘",
         0xAC00},
        // The characters of the texts, then ideographs from the start of their block.
        {1143,
         {},
         u"、。一丁万上下不与专世业丛个中为主么之乐也买了事于亚些交亮人什介从他付以们件任会传但位住体你使信修"
         u"俱倒倾做停偷傍像儿元先光全公共关其具再冰冲决冷准凉几凶出击分列利别到刺刻前剑力加务动助励勺北区单南"
         u"博厅厘去参又友双发取受口句另只可右叶号吃合吉同名后向吓吗否吧吨吸告员周味呼和咬响哪售喜嘶器回团图"
         u"在地场坊坏型域基堂堤塔塘境士壮处备复多夜大太头奖好姆始子字孙季学宁它安完定实家容对导将小少就尽尾"
         u"屋岩岸巡左巨已市布师带帮常干平并幸幼幽序应底店度开弃引强录形彩往待很得德心志忙快态急总恢息情惜想"
         u"意感慎慢戏成我或战房所手才扒打扬找技把抓投抛报抬抽拉拖拥择拼拿指按挑振捉捕换据掉排掠探接提搏摆摇擎收改放效"
         u"教数整文斑斗料斤断斯新方旋无日早时明昏易星是显晚晨暖暗曲更曾最有朋服期未本术杂村杜束条来杯松林果"
         u"枝枪架查柳标树栖格框桥梭森榄榜橄次欢款歌止正母每比氏民气水求汉池沉沙没河沼沿泊法泞波泥泳泻泼洋洞洲活"
         u"流浅测浑浮海消淡深淹添清渔温港游湖湾湿溪滚满滩漂潜潭澈瀑灯灰灵炸点热然熏爱爽片版牙物特状狂狗猎猛"
         u"王玩环现玻珊珠班理瑚璃瓜生用甩由电画界留登白的盐盖目直看眼着睛知石码研础确碰碳磨礁示社祝离种称移"
         u"程稍究空立站竿第等简算管箭米类粉粗素紧累红级纪纹线细绍结给统继绩续绷绿缓编网美群翻老考者而耐耶聪胆"
         u"胖胜胡能脂自至舌舒般舱船艇色艺节芦花苇英草获菜蓝藏藻虎虫虹蛆蝇螺行表装褐西要觅角解言计让记许设译试"
         u"详语诱说请诺课谁谢谣谨质购赛赢走起超越跃跑距跳身躲转轮软轻辑边过迎运近这进远连追送适逃选逐通速道那邮"
         u"部都里重量金鉴钓钟钩钮钱铅铜银锁锋键长闪闭间闻阔队防陀附限除险难集雷需露静面韩音顶项须领题飞食餐饵首马"
         u"验骨高魣鰤鱥鱼鲈鲑鲛鲜鲢鲤鲶鲷鲻鳞鳟黄齿龙！，？",
         0x4E00},
        {124, {}, u"いおぎざすたちっつてなねはばひふやよりるれんキョリ張", 0x3041},
        {122, {}, u"거게긴너놓다당리마무버세쉽승아지착치침텨팽하힘", 0xAC00},
        {115, {}, u"了住别力可在大太好它急惜手拉松离紧赢距顶", 0x4E00},
    };
    return recipes[set];
}

std::vector<unsigned short> Build(const Recipe& recipe)
{
    std::vector<bool> in(0x10000, false);
    int size = 0;
    auto add = [&](unsigned int c)
    {
        if (!in[c] && size < recipe.count)
        {
            in[c] = true;
            ++size;
        }
    };
    for (unsigned int c = 0x20; c <= 0x7E; ++c)
        add(c);
    for (const auto& block : recipe.blocks)
        for (unsigned int c = block.first; c <= block.second; ++c)
            add(c);
    for (char16_t c : recipe.needed)
        add(c);
    for (unsigned int c = recipe.fillFrom; c <= 0xFFFF && size < recipe.count; ++c)
        add(c);

    std::vector<unsigned short> list;
    list.reserve(size);
    for (unsigned int c = 0; c <= 0xFFFF; ++c)
        if (in[c])
            list.push_back(static_cast<unsigned short>(c));
    return list;
}
} // namespace

const unsigned short* GetGlyphSet(EGlyphSet set, int* count)
{
    if (set < 0 || set >= kGlyphSetCount)
    {
        if (count)
            *count = 0;
        return nullptr;
    }
    // Built once, on first use, and kept for the program's life.
    static const std::vector<std::vector<unsigned short>> sets = []
    {
        std::vector<std::vector<unsigned short>> all;
        for (int s = 0; s < kGlyphSetCount; ++s)
            all.push_back(Build(RecipeOf(static_cast<EGlyphSet>(s))));
        return all;
    }();
    if (count)
        *count = static_cast<int>(sets[set].size());
    return sets[set].data();
}
} // namespace GameData
