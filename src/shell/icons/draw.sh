#!/bin/sh
# Draws the toolbar pictures (ImageMagick): each at 56 x 56 for high-density screens and at
# 28 x 28. Run it here after changing a picture; the PNG files are kept in the repository.
set -e
cd "$(dirname "$0")"
ink='#2b2b2b'

draw() {
    name=$1
    shift
    convert -size 56x56 xc:none -stroke "$ink" -strokewidth 2.5 "$@" -depth 8 -strip "$name@2x.png"
    convert "$name@2x.png" -filter Lanczos -resize 28x28 -depth 8 -strip "$name.png"
}

# A window with its title bar and two fields.
draw mainform \
    -fill white -draw 'roundrectangle 5,8 51,48 4,4' \
    -fill '#3a6fc4' -draw 'roundrectangle 5,8 51,18 4,4' \
    -stroke '#8a8a8a' -strokewidth 3 -draw 'line 13,28 43,28' -draw 'line 13,38 35,38'

# A question mark in a blue disc.
draw helps \
    -fill '#3a6fc4' -draw 'circle 28,28 28,4' \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 36 -gravity center -annotate +0+1 '?'

# A figure: head and shoulders.
draw mobiles \
    -fill '#c0763a' -draw 'circle 28,17 28,7' \
    -fill '#4f8a3c' -draw 'path "M 9,50 C 9,32 47,32 47,50 Z"'

# A sword, point up: blade, cross guard, grip and pommel.
draw objects \
    -fill '#d8dde3' -draw 'polygon 28,4 33,11 33,36 23,36 23,11' \
    -fill '#9a6a2a' -draw 'roundrectangle 13,36 43,41 2,2' \
    -fill '#6b4a1f' -draw 'rectangle 25,41 31,49' \
    -fill '#c9a227' -draw 'circle 28,51 28,48'

# Three rooms joined by exits.
draw map \
    -strokewidth 3 -draw 'line 16,16 40,16' -draw 'line 16,16 16,40' \
    -strokewidth 2.5 -fill '#f4e7b8' \
    -draw 'rectangle 7,7 25,25' -draw 'rectangle 31,7 49,25' -draw 'rectangle 7,31 25,49'

# A five-pointed star.
draw specials \
    -fill '#f2c21b' -draw 'polygon 28,4 34,20 51,21 38,32 42,49 28,40 14,49 18,32 5,21 22,20'

# A lightning bolt.
draw triggers \
    -fill '#f59a1b' -draw 'polygon 33,3 11,31 25,31 19,53 45,21 30,21 39,3'

# A stack of gold coins.
draw shops \
    -fill '#e0b43a' -draw 'ellipse 28,44 18,7 0,360' \
    -draw 'ellipse 28,35 18,7 0,360' -draw 'ellipse 28,26 18,7 0,360' \
    -fill '#f3d36b' -draw 'ellipse 28,17 18,7 0,360'
