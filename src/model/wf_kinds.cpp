#include "model/wf_kinds.h"

const char WF_Normal::NAME[] = "ミジンコ";
const char WF_Normal::DETAIL[] = "何の変哲もないごくごく\n普通のミジンコ。\nその辺にいっぱいいる。";
const char WF_Normal::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF0/zukan_0.png";

const char WF_Rock::NAME[] = "石ミジンコ";
const char WF_Rock::DETAIL[] = "身体がカチコチな\nミジンコ。よく\nムキムキミジンコに\n砕かれそうになっている。";
const char WF_Rock::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF1/zukan_1.png";

const char WF_Leg::NAME[] = "美脚ミジンコ";
const char WF_Leg::DETAIL[] = "足を手にいれることが\nできたミジンコ。\nとてもきれいな足を\nしている。";
const char WF_Leg::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF2/zukan_2.png";

const char WF_Arm::NAME[] = "ムキムキミジンコ";
const char WF_Arm::DETAIL[] = "たくましい腕は岩をも\n砕く、かもしれない。\n毎日のトレーニングは\n欠かさない。";
const char WF_Arm::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF3/zukan_3.png";

const char WF_Body::NAME[] = "完全体ミジンコ";
const char WF_Body::DETAIL[] = "美しい足、たくましい腕、\nついに完璧な(?)身体を\n手にいれたミジンコ。\n最近物足りなさを\n感じている。";
const char WF_Body::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF4/zukan_4.png";

const char WF_Multiple::NAME[] = "量産型ミジンコ";
const char WF_Multiple::DETAIL[] = "分裂することで\n増えることを覚えた\nミジンコ。しかし、\n分裂体が離れなくて\n困っているらしい。";
const char WF_Multiple::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF5/zukan_5.png";

const char WF_Bird::NAME[] = "ミジインコ";
const char WF_Bird::DETAIL[] = "インコにとてもよく\n似ているが飛べない。\n空に憧れている。";
const char WF_Bird::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF6/zukan_6.png";

const char WF_Cat::NAME[] = "猫ミジンコ";
const char WF_Cat::DETAIL[] = "猫にとてもよく\n似ているが猫ではない。\n鳴き声は「ニャー」\n\n猫ではない。";
const char WF_Cat::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF7/zukan_7.png";

const char WF_Dog::NAME[] = "犬ミジンコ";
const char WF_Dog::DETAIL[] = "犬にとてもよく\n似ているが犬ではない。\n鳴き声は「ワン」\n\n犬ではない。";
const char WF_Dog::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF8/zukan_8.png";

const char WF_Baby::NAME[] = "ベビーミジンコ";
const char WF_Baby::DETAIL[] = "生まれたてのミジンコ。\n実際はそのように\n見えるだけである。";
const char WF_Baby::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF9/zukan_9.png";

const char WF_OldMan::NAME[] = "おやじミジンコ";
const char WF_OldMan::DETAIL[] = "加齢臭漂う\nおやじくさいミジンコ。\n頭髪が風前の灯火である。";
const char WF_OldMan::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF10/zukan_10.png";

const char WF_Chicken::NAME[] = "ミジンコッコ";
const char WF_Chicken::DETAIL[] = "朝うるさい。\nとてもうるさい。\nコイツがいれば\n朝寝坊がなくなる\nかもしれない。";
const char WF_Chicken::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF11/zukan_11.png";

const char WF_Regent::NAME[] = "ミジンコヤンキー";
const char WF_Regent::DETAIL[] = "グレてしまった\nミジンコ。朝の頭の\nセットが大変らしい。";
const char WF_Regent::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF12/zukan_12.png";

const char WF_Salary::NAME[] = "ミジンコリーマン";
const char WF_Salary::DETAIL[] = "ブラック企業に勤める\nミジンコ。\n悲壮感が漂っている。";
const char WF_Salary::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF13/zukan_13.png";

const char WF_Daruma::NAME[] = "だるまミジンコ";
const char WF_Daruma::DETAIL[] = "めでたい時、\nいつの間にかいる。\n周りを転がって\n祝ってくれる。";
const char WF_Daruma::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF14/zukan_14.png";

const char WF_Bulb::NAME[] = "電球ミジンコ";
const char WF_Bulb::DETAIL[] = "あたたかい光を発する\nミジンコ。近くに行くと\nわりとまぶしい。";
const char WF_Bulb::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF15/zukan_15.png";

const char WF_Drunk::NAME[] = "酔いどれミジンコ";
const char WF_Drunk::DETAIL[] = "常に泥酔状態なミジンコ。\n酒瓶を手放さず\nいつも酒くさい。";
const char WF_Drunk::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF16/zukan_16.png";

const char WF_Samurai::NAME[] = "ミジンコ侍";
const char WF_Samurai::DETAIL[] = "武士の心を持っている\n気がするミジンコ。\n刀は実はおもちゃ。";
const char WF_Samurai::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF17/zukan_17.png";

const char WF_Punk::NAME[] = "パンクミジンコ";
const char WF_Punk::DETAIL[] = "全体的にとげとげしてる。\nハートはやわらか。";
const char WF_Punk::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF18/zukan_18.png";

const char WF_Shark::NAME[] = "サメミジンコ";
const char WF_Shark::DETAIL[] = "鋭い牙、に見える\n何かを持っている。\n実は草食系。";
const char WF_Shark::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF19/zukan_19.png";

const char WF_Zombie::NAME[] = "ゾンビミジンコ";
const char WF_Zombie::DETAIL[] = "くさっていません\n新鮮です。\n噛まれそうになるのは\n気のせいでしょう。";
const char WF_Zombie::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF20/zukan_20.png";

const char WF_Tomato::NAME[] = "真っ赤なミジンコ";
const char WF_Tomato::DETAIL[] = "水々しいおいしそうな\nミジンコ。\n\n※食べられません。";
const char WF_Tomato::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF21/zukan_21.png";

const char WF_Alien::NAME[] = "未知なるミジンコ";
const char WF_Alien::DETAIL[] = "どこから来たのか\n何者なのか全てが不明。\nミジンコなのかすら\n怪しい。";
const char WF_Alien::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF22/zukan_22.png";

const char WF_Ghost::NAME[] = "さまようミジンコ";
const char WF_Ghost::DETAIL[] = "連れて行かれそびれて\n辺りをフラフラしている。\n驚かすことが\n趣味のようだ。";
const char WF_Ghost::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF23/zukan_23.png";

const char WF_Sick::NAME[] = "病弱ミジンコ";
const char WF_Sick::DETAIL[] = "身体が弱く、\nいつもフラフラしている。\nミジンコ界一弱々しい。";
const char WF_Sick::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF24/zukan_24.png";

const char WF_Thunder::NAME[] = "鬼ミジンコ";
const char WF_Thunder::DETAIL[] = "手当たり次第におへそを\n奪っていこうとする\nとても迷惑なミジンコ。";
const char WF_Thunder::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF25/zukan_25.png";

const char WF_Angel::NAME[] = "大天使ミジンコ";
const char WF_Angel::DETAIL[] = "よく天界に\n連れて行く者を間違える。\nとりあえず連れて行けば\nいっか感が恐ろしい。";
const char WF_Angel::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF26/zukan_26.png";

const char WF_Devil::NAME[] = "大悪魔ミジンコ";
const char WF_Devil::DETAIL[] = "この世(ミジンコ界)を\n支配せんとやってきた。\nわりとフレンドリー。";
const char WF_Devil::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF27/zukan_27.png";

const char WF_Afro::NAME[] = "フィーバーミジンコ";
const char WF_Afro::DETAIL[] = "いつもノリノリで\nハジけているミジンコ。\n近くに来ると\nチカチカする。";
const char WF_Afro::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF28/zukan_28.png";

const char WF_King::NAME[] = "キングミジンコ";
const char WF_King::DETAIL[] = "ミジンコ界の王。\nまさしく王の中の王\n(ミジンコの)たる風貌。";
const char WF_King::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF29/zukan_29.png";

const char WF_Rot::NAME[] = "腐敗ミジンコ";
const char WF_Rot::DETAIL[] = "腐ってしまったミジンコ。";
const char WF_Rot::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF30/zukan_30.png";

const char WF_Snowman::NAME[] = "雪だるまミジンコ";
const char WF_Snowman::DETAIL[] = "寒い時期のミジンコで\n白くて触ると冷たい。\n太陽が苦手。";
const char WF_Snowman::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF31/zukan_31.png";

const char WF_Snowbord::NAME[] = "スノボミジンコ";
const char WF_Snowbord::DETAIL[] = "雪山が大好きで\nスノーボードを巧みに操る。\n寒い時期しか現れない。";
const char WF_Snowbord::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF32/zukan_32.png";

const char WF_Ricecake::NAME[] = "もちミジンコ";
const char WF_Ricecake::DETAIL[] = "お正月の時期になると\n現れる、美味しそうな\nミジンコ。もちもち。";
const char WF_Ricecake::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF33/zukan_33.png";

const char WF_Liondance::NAME[] = "獅子舞ミジンコ";
const char WF_Liondance::DETAIL[] = "顔は怖いが縁起の良い\nミジンコ。\n頭を噛まれると\n縁起が良いとか。";
const char WF_Liondance::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF34/zukan_34.png";

const char WF_Monkey::NAME[] = "干支申ミジンコ";
const char WF_Monkey::DETAIL[] = "干支が申の年だけに\n現れるミジンコ。\n見つけると\n良い年になるとか。";
const char WF_Monkey::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF35/zukan_35.png";

const char WF_Heartbreak::NAME[] = "失恋ミジンコ";
const char WF_Heartbreak::DETAIL[] = "一つもチョコを\nもらえなかった上に\n逆チョコをするも\n玉砕したミジンコ。\n切ない。";
const char WF_Heartbreak::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF36/zukan_36.png";

const char WF_Okame::NAME[] = "おかめ面ミジンコ";
const char WF_Okame::DETAIL[] = "節分の時期に現れる\nおかめの面をつけた\nミジンコ。\n福を招いてくれる。";
const char WF_Okame::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF37/zukan_37.png";

const char WF_Oni::NAME[] = "鬼面ミジンコ";
const char WF_Oni::DETAIL[] = "節分の時期に現れる\n鬼の面をつけたミジンコ。\n豆をまくと逃げていく。";
const char WF_Oni::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF38/zukan_38.png";

const char WF_Obligation::NAME[] = "義理ミジンコ";
const char WF_Obligation::DETAIL[] = "ひと目で義理だと\nわかってしまう\n悲しきミジンコ。\nチョコミジンコに\n闘志を燃やす。";
const char WF_Obligation::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF39/zukan_39.png";

const char WF_Chocolate::NAME[] = "チョコミジンコ";
const char WF_Chocolate::DETAIL[] = "あま〜い匂いただよう\n本命感がすごいミジンコ。\n義理ミジンコに\n敵視されている。";
const char WF_Chocolate::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF40/zukan_40.png";

const char WF_Graduate::NAME[] = "卒業ミジンコ";
const char WF_Graduate::DETAIL[] = "新たな一歩を踏み出す\nミジンコ。";
const char WF_Graduate::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF41/zukan_41.png";

const char WF_theEmperordoll::NAME[] = "お内裏様ミジンコ";
const char WF_theEmperordoll::DETAIL[] = "ひな祭りの時期に\n現れるミジンコ。\n実は高いところが苦手。";
const char WF_theEmperordoll::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF42/zukan_42.png";

const char WF_theEmpressdoll::NAME[] = "お雛様ミジンコ";
const char WF_theEmpressdoll::DETAIL[] = "ひな祭りの時期に\n現れるミジンコ。\n女の子の成長を\n祝ってくれる。";
const char WF_theEmpressdoll::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF43/zukan_43.png";

const char WF_Plum::NAME[] = "梅ミジンコ";
const char WF_Plum::DETAIL[] = "３月に現れる\n梅の花香るミジンコ。\n桜と間違われがち。";
const char WF_Plum::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF44/zukan_44.png";

const char WF_Whiteday::NAME[] = "ホワイトデーミジンコ";
const char WF_Whiteday::DETAIL[] = "バレンタインにもらった\nお返しミジンコ。\nチョコミジンコと\n仲が良い。";
const char WF_Whiteday::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF45/zukan_45.png";

const char WF_Youngleaf::NAME[] = "若葉ミジンコ";
const char WF_Youngleaf::DETAIL[] = "若々しい新芽の生えた\nミジンコ。\n養分を吸われている\nわけではない。";
const char WF_Youngleaf::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF46/zukan_46.png";

const char WF_newRecruit::NAME[] = "新入社員ミジンコ";
const char WF_newRecruit::DETAIL[] = "入社ホヤホヤで\n希望に満ちた目をしている\nミジンコ。\n気合いが溢れている。";
const char WF_newRecruit::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF47/zukan_47.png";

const char WF_Threecolors::NAME[] = "三色ミジンコ";
const char WF_Threecolors::DETAIL[] = "並んで串に刺さっている\nように見えるミジンコ。\n３匹はいつも一緒にいる。";
const char WF_Threecolors::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF48/zukan_48.png";

const char WF_Cherry::NAME[] = "桜ミジンコ";
const char WF_Cherry::DETAIL[] = "桜舞う季節に現れる\nミジンコ。花よりだんご\n食べてる方が好き。";
const char WF_Cherry::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF49/zukan_49.png";

const char WF_Easter::NAME[] = "イースターミジンコ";
const char WF_Easter::DETAIL[] = "派手な模様のミジンコ。\n隠れることが好きで\n見つけると良いことが\nあるかも。";
const char WF_Easter::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF50/zukan_50.png";

const char WF_Warrior::NAME[] = "武者(紙)ミジンコ";
const char WF_Warrior::DETAIL[] = "５月に現れる紙を折った\n兜をつけたミジンコ。\n剣は丸めた新聞紙。";
const char WF_Warrior::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF51/zukan_51.png";

const char WF_Oakleaf::NAME[] = "かしわもちミジンコ";
const char WF_Oakleaf::DETAIL[] = "５月に現れるおいしそうな\nミジンコ。\nまとった葉っぱから\n良い匂いがする。";
const char WF_Oakleaf::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF52/zukan_52.png";

const char WF_Littlecarp::NAME[] = "鯉のぼり子ミジンコ";
const char WF_Littlecarp::DETAIL[] = "５月に現れる小ぶりな\n鯉の姿をしたミジンコ。\n決して鯉に\n食べられている\nわけでは無い。";
const char WF_Littlecarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF53/zukan_53.png";

const char WF_Mothercarp::NAME[] = "鯉のぼり母ミジンコ";
const char WF_Mothercarp::DETAIL[] = "５月に現れる\n鯉のぼり子ミジンコの母。\n鯉のぼり子ミジンコより\n一回り大きい。";
const char WF_Mothercarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF54/zukan_54.png";

const char WF_Fathercarp::NAME[] = "鯉のぼり父ミジンコ";
const char WF_Fathercarp::DETAIL[] = "５月に現れる\n鯉のぼり子ミジンコの父。\n体が一番大きくて\nお髭が立派。";
const char WF_Fathercarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF55/zukan_55.png";

const char WF_Teruteru::NAME[] = "てるてるミジンコ";
const char WF_Teruteru::DETAIL[] = "雨の時期現れる\n白い布の様な物を\nかぶったミジンコ。\n雨よけに吊るすと\n良いらしい。";
const char WF_Teruteru::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF56/zukan_56.png";

const char WF_Raincoat::NAME[] = "カッパミジンコ";
const char WF_Raincoat::DETAIL[] = "雨の時期に現れる\nカッパをかぶった\nミジンコ。\n黄色くてよく目立つ。";
const char WF_Raincoat::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF57/zukan_57.png";

const char WF_Umbrella::NAME[] = "雨ふりミジンコ";
const char WF_Umbrella::DETAIL[] = "雨の時期に現れる\n傘をさしたミジンコ。\n傘は濡れるからではなく\nさしたいからさしている。";
const char WF_Umbrella::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF58/zukan_58.png";

const char WF_Snail::NAME[] = "カタツムリミジンコ";
const char WF_Snail::DETAIL[] = "雨の時期に現れる\n大きな殻を背負った\nミジンコ。\n割と俊敏に動く。";
const char WF_Snail::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF59/zukan_59.png";

const char WF_Frog::NAME[] = "カエルミジンコ";
const char WF_Frog::DETAIL[] = "雨の時期に現れる\nカエルの姿をした\nミジンコ。\nケロケロうるさい。";
const char WF_Frog::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF60/zukan_60.png";
