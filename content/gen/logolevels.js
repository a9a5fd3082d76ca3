'use strict';
// The logo quiz levels: a theme a player knows, ten pictures each, easy levels first.
// Every entry is [answer, icon name in the Noto Emoji set, category]; the category is the
// level's English name unless given. Answers are what a player in India would call the
// picture (SPANNER, TORCH, CHILLI), in capitals A-Z without spaces, at most 16 letters.
// `icon` is the level's own picture for the level list and is none of its answers.

const LOGO_LEVELS = [
  {
    name: 'Fruit', name_hi: 'फल', icon: 'green-apple',
    logos: [['APPLE', 'red-apple'], ['BANANA', 'banana'], ['GRAPES', 'grapes'], ['ORANGE', 'tangerine'], ['LEMON', 'lemon'],
      ['MANGO', 'mango'], ['PEAR', 'pear'], ['CHERRIES', 'cherries'], ['STRAWBERRY', 'strawberry'], ['WATERMELON', 'watermelon']],
  },
  {
    name: 'Pets and Farm Animals', name_hi: 'पालतू और खेत के जानवर', icon: 'paw-prints',
    logos: [['DOG', 'dog'], ['CAT', 'cat'], ['COW', 'cow'], ['PIG', 'pig'], ['HORSE', 'horse'],
      ['SHEEP', 'ewe'], ['GOAT', 'goat'], ['HEN', 'chicken'], ['DUCK', 'duck'], ['RABBIT', 'rabbit']],
  },
  {
    name: 'Wild Animals', name_hi: 'जंगली जानवर', icon: 'tiger-face',
    logos: [['LION', 'lion'], ['ELEPHANT', 'elephant'], ['GIRAFFE', 'giraffe'], ['ZEBRA', 'zebra'], ['MONKEY', 'monkey'],
      ['GORILLA', 'gorilla'], ['BEAR', 'bear'], ['DEER', 'deer'], ['CAMEL', 'camel'], ['LEOPARD', 'leopard']],
  },
  {
    name: 'Vegetables', name_hi: 'सब्ज़ियाँ', icon: 'leafy-green',
    logos: [['CARROT', 'carrot'], ['CORN', 'ear-of-corn'], ['TOMATO', 'tomato'], ['POTATO', 'potato'], ['BROCCOLI', 'broccoli'],
      ['ONION', 'onion'], ['GARLIC', 'garlic'], ['MUSHROOM', 'mushroom'], ['CUCUMBER', 'cucumber'], ['CHILLI', 'hot-pepper']],
  },
  {
    name: 'Fast Food', name_hi: 'फ़ास्ट फ़ूड', icon: 'takeout-box',
    logos: [['PIZZA', 'pizza'], ['BURGER', 'hamburger'], ['SANDWICH', 'sandwich'], ['HOTDOG', 'hot-dog'], ['FRIES', 'french-fries'],
      ['POPCORN', 'popcorn'], ['NOODLES', 'steaming-bowl'], ['RICE', 'cooked-rice'], ['BREAD', 'bread'], ['CHEESE', 'cheese-wedge']],
  },
  {
    name: 'Weather', name_hi: 'मौसम', icon: 'sun-behind-cloud',
    logos: [['SUN', 'sun'], ['CLOUD', 'cloud'], ['RAIN', 'cloud-with-rain'], ['SNOWFLAKE', 'snowflake'], ['LIGHTNING', 'high-voltage'],
      ['RAINBOW', 'rainbow'], ['TORNADO', 'tornado'], ['UMBRELLA', 'umbrella-with-rain-drops'], ['SNOWMAN', 'snowman'], ['THERMOMETER', 'thermometer']],
  },
  {
    name: 'On the Road', name_hi: 'सड़क पर', icon: 'vertical-traffic-light',
    logos: [['CAR', 'automobile'], ['BUS', 'bus'], ['TAXI', 'taxi'], ['TRUCK', 'delivery-truck'], ['TRACTOR', 'tractor'],
      ['BICYCLE', 'bicycle'], ['MOTORBIKE', 'motorcycle'], ['SCOOTER', 'motor-scooter'], ['AMBULANCE', 'ambulance'], ['FIREENGINE', 'fire-engine']],
  },
  {
    name: 'The Body', name_hi: 'शरीर', icon: 'footprints',
    logos: [['EYE', 'eye'], ['EAR', 'ear'], ['NOSE', 'nose'], ['LIPS', 'mouth'], ['TOOTH', 'tooth'],
      ['TONGUE', 'tongue'], ['FOOT', 'foot'], ['LEG', 'leg'], ['BRAIN', 'brain'], ['BONE', 'bone']],
  },
  {
    name: 'Ball Games', name_hi: 'गेंद के खेल', icon: 'sports-medal',
    logos: [['FOOTBALL', 'soccer-ball'], ['CRICKET', 'cricket-game'], ['TENNIS', 'tennis'], ['BASKETBALL', 'basketball'], ['VOLLEYBALL', 'volleyball'],
      ['BASEBALL', 'baseball'], ['RUGBY', 'rugby-football'], ['BADMINTON', 'badminton'], ['HOCKEY', 'field-hockey'], ['BOWLING', 'bowling']],
  },
  {
    name: 'Sweets and Treats', name_hi: 'मिठाइयाँ और पकवान', icon: 'shaved-ice',
    logos: [['CAKE', 'birthday-cake'], ['CUPCAKE', 'cupcake'], ['ICECREAM', 'soft-ice-cream'], ['DOUGHNUT', 'doughnut'], ['COOKIE', 'cookie'],
      ['CHOCOLATE', 'chocolate-bar'], ['CANDY', 'candy'], ['LOLLIPOP', 'lollipop'], ['PIE', 'pie'], ['HONEY', 'honey-pot']],
  },
  {
    name: 'Clothes', name_hi: 'कपड़े', icon: 'womans-clothes',
    logos: [['TSHIRT', 't-shirt'], ['JEANS', 'jeans'], ['DRESS', 'dress'], ['SCARF', 'scarf'], ['GLOVES', 'gloves'],
      ['SOCKS', 'socks'], ['COAT', 'coat'], ['SHORTS', 'shorts'], ['SARI', 'sari'], ['TIE', 'necktie']],
  },
  {
    name: 'Sky and Space', name_hi: 'आकाश और अंतरिक्ष', icon: 'milky-way',
    logos: [['MOON', 'crescent-moon'], ['STAR', 'star'], ['PLANET', 'ringed-planet'], ['COMET', 'comet'], ['ROCKET', 'rocket'],
      ['ASTRONAUT', 'astronaut'], ['SATELLITE', 'satellite'], ['TELESCOPE', 'telescope'], ['EARTH', 'globe-showing-asia-australia'], ['UFO', 'flying-saucer']],
  },
  {
    name: 'At Home', name_hi: 'घर में', icon: 'house-with-garden',
    logos: [['BED', 'bed'], ['CHAIR', 'chair'], ['DOOR', 'door'], ['WINDOW', 'window'], ['SOFA', 'couch-and-lamp'],
      ['MIRROR', 'mirror'], ['KEY', 'old-key'], ['CLOCK', 'alarm-clock'], ['CANDLE', 'candle'], ['LOCK', 'locked']],
  },
  {
    name: 'Birds', name_hi: 'पक्षी', icon: 'feather',
    logos: [['OWL', 'owl'], ['PARROT', 'parrot'], ['PENGUIN', 'penguin'], ['FLAMINGO', 'flamingo'], ['SWAN', 'swan'],
      ['DOVE', 'dove'], ['CHICK', 'baby-chick'], ['TURKEY', 'turkey'], ['GOOSE', 'goose'], ['CROW', 'black-bird']],
  },
  {
    name: 'Sea Life', name_hi: 'समुद्री जीव', icon: 'tropical-fish',
    logos: [['FISH', 'fish'], ['SHARK', 'shark'], ['WHALE', 'spouting-whale'], ['DOLPHIN', 'dolphin'], ['OCTOPUS', 'octopus'],
      ['CRAB', 'crab'], ['LOBSTER', 'lobster'], ['SQUID', 'squid'], ['JELLYFISH', 'jellyfish'], ['SEAL', 'seal']],
  },
  {
    name: 'Musical Instruments', name_hi: 'वाद्य यंत्र', icon: 'musical-notes',
    logos: [['GUITAR', 'guitar'], ['VIOLIN', 'violin'], ['PIANO', 'musical-keyboard'], ['TRUMPET', 'trumpet'], ['SAXOPHONE', 'saxophone'],
      ['DRUM', 'drum'], ['FLUTE', 'flute'], ['ACCORDION', 'accordion'], ['BANJO', 'banjo'], ['HARP', 'harp']],
  },
  {
    name: 'In the Kitchen', name_hi: 'रसोई में', icon: 'pot-of-food',
    logos: [['SPOON', 'spoon'], ['KNIFE', 'kitchen-knife'], ['CHOPSTICKS', 'chopsticks'], ['TEAPOT', 'teapot'], ['BOWL', 'bowl-with-spoon'],
      ['JAR', 'jar'], ['FRYINGPAN', 'cooking'], ['SALT', 'salt'], ['COFFEE', 'hot-beverage'], ['PLATE', 'fork-and-knife-with-plate']],
  },
  {
    name: 'School and Office', name_hi: 'स्कूल और दफ़्तर', icon: 'graduation-cap',
    logos: [['PENCIL', 'pencil'], ['PEN', 'pen'], ['BOOKS', 'books'], ['SCISSORS', 'scissors'], ['RULER', 'straight-ruler'],
      ['CRAYON', 'crayon'], ['PAPERCLIP', 'paperclip'], ['ERASER', 'eraser'], ['SCHOOLBAG', 'backpack'], ['ABACUS', 'abacus']],
  },
  {
    name: 'Tools', name_hi: 'औज़ार', icon: 'hammer-and-wrench',
    logos: [['HAMMER', 'hammer'], ['SPANNER', 'wrench'], ['SCREWDRIVER', 'screwdriver'], ['SAW', 'carpentry-saw'], ['AXE', 'axe'],
      ['PICKAXE', 'pick'], ['LADDER', 'ladder'], ['TOOLBOX', 'toolbox'], ['SHOVEL', 'shovel'], ['MAGNET', 'magnet']],
  },
  {
    name: 'Creepy Crawlies', name_hi: 'कीड़े-मकोड़े', icon: 'spider-web',
    logos: [['BUTTERFLY', 'butterfly'], ['BEE', 'honeybee'], ['ANT', 'ant'], ['LADYBIRD', 'lady-beetle'], ['SPIDER', 'spider'],
      ['SNAIL', 'snail'], ['MOSQUITO', 'mosquito'], ['WORM', 'worm'], ['CATERPILLAR', 'bug'], ['SCORPION', 'scorpion']],
  },
  {
    name: 'Flowers and Plants', name_hi: 'फूल और पौधे', icon: 'bouquet',
    logos: [['ROSE', 'rose'], ['SUNFLOWER', 'sunflower'], ['HIBISCUS', 'hibiscus'], ['BLOSSOM', 'cherry-blossom'], ['CACTUS', 'cactus'],
      ['PALMTREE', 'palm-tree'], ['TREE', 'deciduous-tree'], ['SEEDLING', 'seedling'], ['PLANT', 'potted-plant'], ['CLOVER', 'four-leaf-clover']],
  },
  {
    name: 'Technology', name_hi: 'तकनीक', icon: 'satellite-antenna',
    logos: [['LAPTOP', 'laptop'], ['COMPUTER', 'desktop-computer'], ['MOBILE', 'mobile-phone'], ['TELEPHONE', 'telephone'], ['CAMERA', 'camera'],
      ['TELEVISION', 'television'], ['RADIO', 'radio'], ['KEYBOARD', 'keyboard'], ['PRINTER', 'printer'], ['HEADPHONES', 'headphone']],
  },
  {
    name: 'Buildings', name_hi: 'इमारतें', icon: 'building-construction',
    logos: [['HOUSE', 'house'], ['CASTLE', 'castle'], ['HOSPITAL', 'hospital'], ['FACTORY', 'factory'], ['STADIUM', 'stadium'],
      ['LIGHTHOUSE', 'lighthouse'], ['HUT', 'hut'], ['TEMPLE', 'hindu-temple'], ['MOSQUE', 'mosque'], ['CHURCH', 'church']],
  },
  {
    name: 'Everyday Things', name_hi: 'रोज़ की चीज़ें', icon: 'shopping-bags',
    logos: [['GLASSES', 'glasses'], ['WATCH', 'watch'], ['BULB', 'light-bulb'], ['TORCH', 'flashlight'], ['BATTERY', 'battery'],
      ['ENVELOPE', 'envelope'], ['BASKET', 'basket'], ['BELL', 'bell'], ['HOURGLASS', 'hourglass-done'], ['PLUG', 'electric-plug']],
  },
  {
    name: 'Bath and Cleaning', name_hi: 'स्नान और सफ़ाई', icon: 'bubbles',
    logos: [['TOILET', 'toilet'], ['BATHTUB', 'bathtub'], ['SHOWER', 'shower'], ['SOAP', 'soap'], ['SPONGE', 'sponge'],
      ['TOOTHBRUSH', 'toothbrush'], ['BROOM', 'broom'], ['BUCKET', 'bucket'], ['RAZOR', 'razor'], ['TOILETROLL', 'roll-of-paper']],
  },
  {
    name: 'Festivals and Parties', name_hi: 'त्योहार और पार्टी', icon: 'confetti-ball',
    logos: [['GIFT', 'wrapped-gift'], ['BALLOON', 'balloon'], ['FIREWORKS', 'fireworks'], ['PARTYPOPPER', 'party-popper'], ['DIYA', 'diya-lamp'],
      ['LANTERN', 'red-paper-lantern'], ['CHRISTMASTREE', 'christmas-tree'], ['PUMPKIN', 'jack-o-lantern'], ['CRACKER', 'firecracker'], ['RIBBON', 'ribbon']],
  },
  {
    name: 'Toys and Games', name_hi: 'खिलौने और खेल', icon: 'yo-yo',
    logos: [['TEDDYBEAR', 'teddy-bear'], ['KITE', 'kite'], ['ROLLERSKATE', 'roller-skate'], ['DICE', 'game-die'], ['CHESS', 'chess-pawn'],
      ['PUZZLE', 'puzzle-piece'], ['CONTROLLER', 'video-game'], ['SKATEBOARD', 'skateboard'], ['DOLL', 'nesting-dolls'], ['ROBOT', 'robot']],
  },
  {
    name: 'Travel by Air, Rail and Sea', name_hi: 'हवाई, रेल और जल यात्रा', icon: 'world-map',
    logos: [['PLANE', 'airplane'], ['HELICOPTER', 'helicopter'], ['TRAIN', 'locomotive'], ['TRAM', 'tram'], ['SHIP', 'passenger-ship'],
      ['SAILBOAT', 'sailboat'], ['CANOE', 'canoe'], ['SPEEDBOAT', 'speedboat'], ['PARACHUTE', 'parachute'], ['CABLECAR', 'aerial-tramway']],
  },
  {
    name: 'Fantasy', name_hi: 'कल्पना लोक', icon: 'magic-wand',
    logos: [['GHOST', 'ghost'], ['ALIEN', 'alien'], ['UNICORN', 'unicorn'], ['VAMPIRE', 'vampire'], ['MERMAID', 'mermaid'],
      ['FAIRY', 'fairy'], ['GENIE', 'genie'], ['WIZARD', 'mage'], ['ZOMBIE', 'zombie'], ['NINJA', 'ninja']],
  },
  {
    name: 'Jobs', name_hi: 'पेशे', icon: 'briefcase',
    logos: [['FARMER', 'farmer'], ['CHEF', 'cook'], ['PILOT', 'pilot'], ['FIREFIGHTER', 'firefighter'], ['POLICE', 'police-officer'],
      ['DOCTOR', 'health-worker'], ['TEACHER', 'teacher'], ['SCIENTIST', 'scientist'], ['JUDGE', 'judge'], ['MECHANIC', 'mechanic']],
  },
  {
    name: 'Out and About', name_hi: 'घूमने की जगहें', icon: 'national-park',
    logos: [['FERRISWHEEL', 'ferris-wheel'], ['ROLLERCOASTER', 'roller-coaster'], ['CAROUSEL', 'carousel-horse'], ['CIRCUS', 'circus-tent'], ['SLIDE', 'playground-slide'],
      ['FOUNTAIN', 'fountain'], ['BRIDGE', 'bridge-at-night'], ['TENT', 'tent'], ['BEACH', 'beach-with-umbrella'], ['CITY', 'cityscape']],
  },
  {
    name: 'Nature', name_hi: 'प्रकृति', icon: 'sunrise-over-mountains',
    logos: [['MOUNTAIN', 'snow-capped-mountain'], ['VOLCANO', 'volcano'], ['DESERT', 'desert'], ['ISLAND', 'desert-island'], ['WAVE', 'water-wave'],
      ['ROCK', 'rock'], ['FIRE', 'fire'], ['LOG', 'wood'], ['LEAF', 'fallen-leaf'], ['NEST', 'nest-with-eggs']],
  },
  {
    name: 'Breakfast and Bakery', name_hi: 'नाश्ता और बेकरी', icon: 'sunrise',
    logos: [['EGG', 'egg'], ['PANCAKES', 'pancakes'], ['WAFFLE', 'waffle'], ['BAGEL', 'bagel'], ['PRETZEL', 'pretzel'],
      ['JUICE', 'beverage-box'], ['BUTTER', 'butter'], ['BAGUETTE', 'baguette-bread'], ['MILK', 'glass-of-milk'], ['CROISSANT', 'croissant']],
  },
  {
    name: 'Hats, Shoes and Bags', name_hi: 'टोपी, जूते और थैले', icon: 'shopping-cart',
    logos: [['CAP', 'billed-cap'], ['TOPHAT', 'top-hat'], ['CROWN', 'crown'], ['SHOE', 'running-shoe'], ['BOOT', 'hiking-boot'],
      ['HEELS', 'high-heeled-shoe'], ['HANDBAG', 'handbag'], ['PURSE', 'purse'], ['SUNGLASSES', 'sunglasses'], ['RING', 'ring']],
  },
  {
    name: 'More Sports', name_hi: 'और खेल', icon: 'trophy',
    logos: [['GOLF', 'flag-in-hole'], ['BOXING', 'boxing-glove'], ['SKATING', 'ice-skate'], ['ARCHERY', 'bow-and-arrow'], ['FISHING', 'fishing-pole'],
      ['DARTS', 'bullseye'], ['ICEHOCKEY', 'ice-hockey'], ['TABLETENNIS', 'ping-pong'], ['SKIING', 'skis'], ['KARATE', 'martial-arts-uniform']],
  },
  {
    name: 'Sport in Action', name_hi: 'खेलते खिलाड़ी', icon: '1st-place-medal',
    logos: [['SWIMMING', 'person-swimming'], ['CYCLING', 'person-biking'], ['SURFING', 'person-surfing'], ['ROWING', 'person-rowing-boat'], ['CLIMBING', 'person-climbing'],
      ['WEIGHTLIFTING', 'person-lifting-weights'], ['RUNNING', 'person-running'], ['FENCING', 'person-fencing'], ['WRESTLING', 'people-wrestling'], ['HORSERACING', 'horse-racing']],
  },
  {
    name: 'Small Animals', name_hi: 'छोटे जानवर', icon: 'mouse-face',
    logos: [['MOUSE', 'mouse'], ['HAMSTER', 'hamster'], ['HEDGEHOG', 'hedgehog'], ['SQUIRREL', 'chipmunk'], ['BAT', 'bat'],
      ['RACCOON', 'raccoon'], ['SKUNK', 'skunk'], ['OTTER', 'otter'], ['BEAVER', 'beaver'], ['BADGER', 'badger']],
  },
  {
    name: 'Animals of the World', name_hi: 'दुनिया के जानवर', icon: 'globe-showing-europe-africa',
    logos: [['RHINOCEROS', 'rhinoceros'], ['HIPPOPOTAMUS', 'hippopotamus'], ['WOLF', 'wolf'], ['FOX', 'fox'], ['KOALA', 'koala'],
      ['SLOTH', 'sloth'], ['ORANGUTAN', 'orangutan'], ['BISON', 'bison'], ['MOOSE', 'moose'], ['LLAMA', 'llama']],
  },
  {
    name: 'Reptiles and Extinct Animals', name_hi: 'सरीसृप और विलुप्त जीव', icon: 'dragon-face',
    logos: [['CROCODILE', 'crocodile'], ['SNAKE', 'snake'], ['LIZARD', 'lizard'], ['TURTLE', 'turtle'], ['FROG', 'frog'],
      ['DINOSAUR', 'sauropod'], ['TREX', 't-rex'], ['DRAGON', 'dragon'], ['MAMMOTH', 'mammoth'], ['DODO', 'dodo']],
  },
  {
    name: 'World Food', name_hi: 'दुनिया के व्यंजन', icon: 'bento-box',
    logos: [['TACO', 'taco'], ['SUSHI', 'sushi'], ['BURRITO', 'burrito'], ['DUMPLING', 'dumpling'], ['SPAGHETTI', 'spaghetti'],
      ['CURRY', 'curry-rice'], ['SALAD', 'green-salad'], ['FALAFEL', 'falafel'], ['CHICKEN', 'poultry-leg'], ['PAELLA', 'shallow-pan-of-food']],
  },
  {
    name: 'National Symbols', name_hi: 'राष्ट्रीय प्रतीक', icon: 'classical-building',
    logos: [['TIGER', 'tiger', 'India'], ['PEACOCK', 'peacock', 'India'], ['LOTUS', 'lotus', 'India'], ['EAGLE', 'eagle', 'United States'],
      ['KANGAROO', 'kangaroo', 'Australia'], ['PANDA', 'panda', 'China'], ['MAPLELEAF', 'maple-leaf', 'Canada'], ['SHAMROCK', 'shamrock', 'Ireland'],
      ['TULIP', 'tulip', 'Netherlands'], ['ROOSTER', 'rooster', 'France']],
  },
];

module.exports = { LOGO_LEVELS };
